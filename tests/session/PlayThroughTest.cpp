/*
 * Plays whole maps in the real game scene by feeding button presses to the input system, then
 * checks how the run ended. One test wins a shipped map. The others run the hero into a pit on a
 * generated map and vary two things: the hearts he owns and whether he passed the preload trigger
 * before the pit. Together these decide between a free respawn, a paid one and the revive offer.
 */
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "game/app/GameScene.h"
#include "game/core/GameManager.h"
#include "game/core/SavedProgress.h"
#include "game/core/StoreKeys.h"
#include "game/core/map/Map.h"
#include "game/player/PlayerController.h"
#include "tests/map/MapFixture.h"

namespace {

using engine::InputButton;

// The real game scene (session, physics clock, camera, the hero and his controls) on real maps:
// the hero walks into the map's triggers himself.
class PlayThroughTest : public maptest::MapWorldTest {
 protected:
  // Hearts are saved before the scene is built so that the session starts out with them. A failed
  // assertion leaves only this helper, not the test that called it.
  void Start(int map, int hearts) {
    SavedProgress::Set(StoreKeys::HEARTH_OWN, hearts);
    ASSERT_TRUE(scene_.Build());
    manager_ = GameManager::Instance();
    manager_->LoadMap(map);
    Frames(5);
    ASSERT_EQ(manager_->IsPlayingMap(), map);
  }
  /// Holds right and jumps every 50 frames until `done` or `frames` have run.
  void RunRight(int frames, const std::function<bool()>& done = [] { return false; }) {
    engine::InputSystem& input = engine::InputSystem::Current();
    input.QueueButton(InputButton::Right, true);
    for (int frame = 0; frame < frames && !done(); ++frame) {
      // In each block of 50 frames, Jump goes down at frame 20 and up at frame 45, so the first
      // presses fall on frames 20 and 70.
      if (frame % 50 == 20) input.QueueButton(InputButton::Jump, true);
      if (frame % 50 == 45) input.QueueButton(InputButton::Jump, false);
      Frames(1);
    }
    // The run may stop in the middle of a jump, so both buttons are let go whatever their state,
    // and one more frame lets the queued releases take effect.
    input.QueueButton(InputButton::Right, false);
    input.QueueButton(InputButton::Jump, false);
    Frames(1);
  }
  engine::Vec3 HeroAt() { return scene_.hero()->gameObject().transform().position(); }

  /// Ground with a pit of 4 columns at `pitAt`, a preload trigger at `preloadAt`, two sections.
  static nlohmann::json PitMap(int pitAt, float preloadAt) {
    maptest::TiledMapBuilder map(80, 12);
    // With `pitAt` 12 the ground covers columns 0 to 11 and 16 to 79, leaving 12 to 15 open. A
    // `preloadAt` beyond the pit is never reached by a hero who falls in.
    map.Ground(0, pitAt - 1).Ground(pitAt + 4, 79).Place(-1, "StartPoint", 3, 3);
    map.Place(-1, "PreloadCheckpoint", preloadAt, 6, 1, 12).Place(-1, "CheckPoint1", 60, 4, 1, 4);
    map.Place(0, "Thing", 5, 8).Place(1, "Thing", 50, 8);
    map.Place(-1, "EndMap", 70, 7, 1, 10).Place(-1, "Casle", 77, 3.5f, 1, 3).Place(-1, "DeadZone", 40, -1.5f, 100, 2);
    return map.Json();
  }

  GameScene scene_;
  GameManager* manager_ = nullptr;
};

TEST_F(PlayThroughTest, ShippedMap1IsWonByRunningAndJumping) {
  UseShippedMap(1);
  Start(1, 2);
  std::size_t mostSections = 0;
  RunRight(3000, [&] {
    // The largest number of sections is kept along the way, since the goal is to see that a second
    // one was ever loaded. The map is checked first because there may be none yet.
    if (manager_->currentMap) mostSections = std::max(mostSections, manager_->currentMap->listCheckpointObj.size());
    return manager_->outcome() != SessionOutcome::None;
  });
  EXPECT_EQ(manager_->outcome(), SessionOutcome::Won);
  EXPECT_EQ(mostSections, 2u) << "the preload trigger loaded section 1";
  EXPECT_EQ(manager_->currentMap->listCheckpoint.size(), 1u);
  EXPECT_EQ(manager_->Map(), 2);
  EXPECT_GT(manager_->scoreInCurrentMap, manager_->GetCurrentTime() * 5) << "time bonus and the finish score";
}

TEST_F(PlayThroughTest, WithNoHeartsADeathBeforeThePreloadTriggerRespawnsForFree) {
  // The trigger at 30 lies behind the pit at 12, so he dies while still in the first section.
  WriteMap(1, PitMap(12, 30));
  Start(1, 0);
  RunRight(120, [&] { return scene_.hero()->isDie; });
  ASSERT_TRUE(scene_.hero()->isDie) << "he ran into the pit";
  // The death wait lasts four seconds of game time; the extra 0.2 s lets the decision after it
  // take place.
  Seconds(4.2);
  EXPECT_FALSE(scene_.hero()->isDie);
  EXPECT_EQ(manager_->outcome(), SessionOutcome::None) << "no revive offer";
  EXPECT_NEAR(HeroAt().x, 3, 0.5);
  EXPECT_EQ(manager_->GetHearthOwn(), 0);
}

TEST_F(PlayThroughTest, WithNoHeartsADeathAfterThePreloadTriggerOffersTheRevive) {
  // Here the trigger at 10 comes before the pit at 20, so section 1 has been requested by the time
  // he dies and the death is no longer free.
  WriteMap(1, PitMap(20, 10));
  Start(1, 0);
  RunRight(200, [&] { return scene_.hero()->isDie; });
  ASSERT_TRUE(scene_.hero()->isDie);
  EXPECT_FALSE(manager_->IsInFirstCheckpointSection());
  Seconds(4.2);
  EXPECT_EQ(manager_->outcome(), SessionOutcome::Dead);
}

TEST_F(PlayThroughTest, AHeartBuysARespawnAtTheStart) {
  WriteMap(1, PitMap(20, 10));
  Start(1, 1);
  RunRight(200, [&] { return scene_.hero()->isDie; });
  ASSERT_TRUE(scene_.hero()->isDie);
  const int timeAtDeath = manager_->GetCurrentTime();
  Seconds(4.2);
  EXPECT_FALSE(scene_.hero()->isDie);
  EXPECT_EQ(manager_->outcome(), SessionOutcome::None);
  EXPECT_NEAR(HeroAt().x, 3, 0.5);
  EXPECT_EQ(manager_->GetCurrentTime(), timeAtDeath - 4) << "the countdown ran on through the death wait";
  // The heart is not checked right after the respawn; the counter is given three more seconds to
  // take it.
  Seconds(3);
  EXPECT_EQ(manager_->GetHearthOwn(), 0) << "the heart counter took the heart";
}

}  // namespace
