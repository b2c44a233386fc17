/*
 * Sets off the map's own pieces (flag, castle, checkpoint labels) and checks what they ask of the
 * hero, the score, the panels and analytics. Most tests call a piece's trigger method directly
 * with a collider, so no one has to walk there. A recording analytics service is registered before
 * the first load, and its list of sent events shows what the session reported and in which order.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/render/TextRenderer.h"
#include "game/core/SessionAnalytics.h"
#include "game/core/map/Casle.h"
#include "game/core/map/CheckPoint1.h"
#include "game/core/map/EndMap.h"
#include "game/core/map/FlagUp.h"
#include "tests/session/SessionFixture.h"

namespace {

using sessiontest::SessionTest;

class FakeAnalytics final : public SessionAnalytics {
 public:
  std::vector<std::string> sent;
  // When set, only user properties throw; the level events are still recorded.
  bool failing = false;
  void SetUserProperty(std::string_view name, std::string_view value) override {
    if (failing) throw std::runtime_error("service down");
    sent.push_back(std::string(name) + "=" + std::string(value));
  }
  void LogLevelStart(int map) override { sent.push_back("start " + std::to_string(map)); }
  void LogLevelReplay(int map) override { sent.push_back("replay " + std::to_string(map)); }
  void LogLevelWin(int map) override { sent.push_back("win " + std::to_string(map)); }
};

class MapPiecesTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    SessionAnalytics::Register(analytics);
    WriteMap(1, maptest::PlayableMap(2).Json());
    WriteMap(2, maptest::PlayableMap(1).Json());
  }
  template <class T>
  T& Piece() {
    // Returns the first match below the current map, so a map must be loaded. A missing piece
    // throws because the method returns a reference and has no null to hand back.
    T* piece = manager->currentMap->gameObject().GetComponentInChildren<T>();
    if (piece == nullptr) throw std::runtime_error("no such piece");
    return *piece;
  }
  FakeAnalytics analytics;
};

TEST_F(MapPiecesTest, TheFlagRunsTheHeroToTheCastleRisesAndPaysOnce) {
  Load(1);
  EndMap& end = Piece<EndMap>();
  FlagUp& flag = *end.flag;
  // The score is read before the trigger so that the check measures only what the flag adds.
  // Entering twice must add the finish score once.
  const int score = manager->scoreInCurrentMap;
  end.OnTriggerEnter2D(*heroBox);
  end.OnTriggerEnter2D(*heroBox);
  ASSERT_EQ(hero->flagRuns.size(), 1u);
  EXPECT_EQ(hero->flagRuns[0], end.gameObject().GetChild(EndMap::kRunToChild));
  EXPECT_EQ(hero->flagRuns[0]->name(), "RunTo");
  EXPECT_EQ(manager->scoreInCurrentMap, score + manager->DataTables().GetScoreByType(TypeOfBonusScore::FinishGame));
  // The flag needs its own rise time to reach the top, and the extra 0.1 s makes sure the last
  // step is done before its height is compared.
  Seconds(flag.time + 0.1);
  EXPECT_NEAR(flag.transform().localPosition().y, flag.poin, 1e-4);
  Frames(1);
  EXPECT_FALSE(end.boxTrigger->enabled()) << "its box is off";
}

TEST_F(MapPiecesTest, TheCastleWinsTheMapOnceAndReportsIt) {
  Load(1);
  Casle& castle = Piece<Casle>();
  castle.OnTriggerEnter2D(*heroBox);
  castle.OnTriggerEnter2D(*heroBox);
  EXPECT_EQ(std::count(analytics.sent.begin(), analytics.sent.end(), "win 1"), 1);
  // This outlasts the wait between the win and the victory panel, so a second panel from the
  // second entry would have shown up by now.
  Seconds(2.4);
  EXPECT_EQ(manager->outcome(), SessionOutcome::Won);
  EXPECT_EQ(std::count(panels.opened.begin(), panels.opened.end(), "victory"), 1);
}

TEST_F(MapPiecesTest, OnlyThePlayerSetsPiecesOff) {
  Load(1);
  engine::GameObject& other = engine::GameObject::Create("Magnet");  // a child of the hero, not tagged
  auto& box = other.AddComponent<engine::BoxCollider2D>();
  Piece<Casle>().OnTriggerEnter2D(box);
  Piece<EndMap>().OnTriggerEnter2D(box);
  EXPECT_TRUE(hero->flagRuns.empty());
  // The castle must still be armed: a stray collider that used it up would leave the map
  // impossible to win.
  EXPECT_FALSE(Piece<Casle>().disarmed());
}

TEST_F(MapPiecesTest, ACheckpointLabelCountsMetersByItsPlaceAmongItsSiblings) {
  Load(1);
  engine::GameObject& row = engine::GameObject::Create("Posts", &manager->currentMap->gameObject());
  std::vector<engine::TextRenderer*> labels;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& post = engine::GameObject::Create("Post", &row);
    auto& label = post.AddComponent<engine::TextRenderer>();
    auto& checkpoint = post.AddComponent<CheckPoint1>();
    checkpoint.textInCheckpoint = &label;
    labels.push_back(&label);
  }
  // The labels are filled in while the frame runs, after all three posts exist. The text is (index
  // + 1) * 50, so index 2 gives "150M".
  Frames(1);
  EXPECT_EQ(labels[0]->text, "50M");
  EXPECT_EQ(labels[1]->text, "100M");
  EXPECT_EQ(labels[2]->text, "150M");
}

TEST_F(MapPiecesTest, TheSessionReportsTheMapLifecycleAndSwallowsAnalyticsFailures) {
  // Progress is set to 2 first, which makes map 2 the newest and map 1 an older one. That
  // comparison decides between "start" and "replay".
  manager->SetMap(2);
  EXPECT_EQ(analytics.sent.back(), "Level=2");
  Load(2);
  EXPECT_EQ(analytics.sent.back(), "start 2") << "the newest map";
  Load(1);
  EXPECT_EQ(analytics.sent.back(), "replay 1") << "an older map";
  analytics.failing = true;
  // Setting the map sends the "Level" property, which now throws. The exception must not reach the
  // caller or undo the new value.
  manager->SetMap(3);
  EXPECT_EQ(manager->Map(), 3) << "the progress is kept whatever analytics does";
}

}  // namespace
