/*
 * Tracks which sections of a map stand, which are loading and which triggers are armed, as the
 * hero passes preload triggers and checkpoints and then dies. Tests fire the triggers by name,
 * wait until no section is pending and compare the section names. Preload triggers request the
 * next section, checkpoints decide where a respawn puts the hero, and a respawn drops and rebuilds
 * sections to match. Section loads take frames to finish, so several tests act while one is still
 * under way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/RxManager.h"
#include "game/core/map/CheckPoint1.h"
#include "game/core/map/PreloadCheckpoint.h"
#include "tests/session/SessionFixture.h"

namespace {

using sessiontest::SessionTest;

// Map 1: three sections; preload P1, checkpoint C1, preload P2, checkpoint C2 along the way.
class SectionBookkeepingTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    WriteMap(1, maptest::PlayableMap(3).Json());
    LoadFresh();
  }

  /// Loads map 1 anew and finds its pieces.
  void LoadFresh() {
    Load(1);
    std::vector<PreloadCheckpoint*> preloads;
    std::vector<CheckPoint1*> posts;
    map().gameObject().GetComponentsInChildren(preloads);
    map().gameObject().GetComponentsInChildren(posts);
    // The counts are asserted before the lists are indexed below. The names rely on the search
    // returning the pieces in the order they stand along the way.
    ASSERT_EQ(preloads.size(), 2u);
    ASSERT_EQ(posts.size(), 2u);
    pieces_ = {{"P1", preloads[0]}, {"C1", posts[0]}, {"P2", preloads[1]}, {"C2", posts[1]}};
  }

  // Calls the trigger method directly, so the hero's position does not matter. A name that matches
  // nothing is ignored without an error, so a misspelt one would silently skip a step.
  void Pass(const std::string& piece) {
    for (const auto& [name, component] : pieces_) {
      if (name == piece) component->OnTriggerEnter2D(*heroBox);
    }
  }
  MapTrigger& Piece(const std::string& name) {
    for (const auto& [key, component] : pieces_) {
      if (key == name) return *component;
    }
    throw std::runtime_error("no piece " + name);
  }
  std::vector<std::string> Sections() {
    std::vector<std::string> names;
    // An entry whose object has been destroyed shows as "(gone)", so a stale reference fails the
    // comparison instead of crashing it.
    for (const auto& section : map().listCheckpointObj) names.push_back(section ? section->name() : "(gone)");
    return names;
  }
  void Settle() {
    Until([&] { return map().PendingSectionCount() == 0; });
  }

  // These point into the loaded map and do not own anything. A respawn leaves the pieces standing,
  // but each load replaces them, so LoadFresh has to fill the list again.
  std::vector<std::pair<std::string, MapTrigger*>> pieces_;
};

TEST_F(SectionBookkeepingTest, RespawnRebuildsTheRightSectionsAsTheTableSays) {
  struct Row {
    const char* situation;
    std::vector<std::string> passed;
    std::vector<std::string> loadedAtDeath;
    std::vector<std::string> afterRespawn;
    std::vector<bool> rebuilt;  // per section after respawn: a fresh copy (true) or the same one
    std::string rearmed;        // the preload trigger armed again, if any
    std::string heroAt;         // "start" or a checkpoint
  };
  const Row rows[] = {
      {"no trigger passed", {}, {"Check Point 0"}, {"Check Point 0"}, {true}, "", "start"},
      {"preload 1 passed, checkpoint 1 not yet reached", {"P1"}, {"Check Point 0", "Check Point 1"},
       {"Check Point 0"}, {true}, "P1", "start"},
      {"preload 1 and checkpoint 1 passed", {"P1", "C1"}, {"Check Point 0", "Check Point 1"},
       {"Check Point 0", "Check Point 1"}, {false, true}, "", "C1"},
      {"preload 2 passed after checkpoint 1", {"P1", "C1", "P2"}, {"Check Point 0", "Check Point 1", "Check Point 2"},
       {"Check Point 0", "Check Point 1"}, {false, true}, "P2", "C1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.situation);
    // Every row needs a new map because used triggers and counted checkpoints survive a respawn
    // and would leak into the next row.
    LoadFresh();
    for (const auto& piece : row.passed) Pass(piece);
    Settle();
    EXPECT_EQ(Sections(), row.loadedAtDeath);
    // The old addresses are kept just for comparison and must not be followed, since the respawn
    // destroys some of these objects.
    std::vector<engine::GameObject*> before;
    for (const auto& section : map().listCheckpointObj) before.push_back(section.Get());

    // Moves him away from every expected place, so the position check below passes only if the
    // respawn moved him.
    heroObject->transform().SetPosition({25, 9, 0});
    manager->PlayerReSpawn();
    Frames(1);  // the dropped sections go at the end of the frame
    Settle();
    EXPECT_EQ(Sections(), row.afterRespawn);
    for (std::size_t i = 0; i < row.rebuilt.size() && i < map().listCheckpointObj.size(); ++i) {
      // A section counts as rebuilt if its object differs from the one at the same index before.
      // After P1 and C1, section 0 is the same object and section 1 a new one, giving {false,
      // true}.
      const bool fresh = i >= before.size() || map().listCheckpointObj[i].Get() != before[i];
      EXPECT_EQ(fresh, row.rebuilt[i]) << "section " << i;
    }
    for (const auto& [name, piece] : pieces_) {
      const bool passed = std::find(row.passed.begin(), row.passed.end(), name) != row.passed.end();
      // A piece is armed if it was never passed or if the respawn gave it back. In the last row P1
      // and C1 stay off, P2 is armed again and C2 was never touched.
      const bool armed = !passed || name == row.rearmed;
      EXPECT_EQ(!piece->disarmed(), armed) << name;
    }
    const engine::Vec3 expected = row.heroAt == "start" ? engine::Vec3(2, 3, 0)
                                                        : static_cast<CheckPoint1&>(Piece(row.heroAt)).SpawnPosition();
    EXPECT_EQ(heroObject->transform().position(), expected);
    EXPECT_EQ(map().listCheckpoint.size(), row.heroAt == "start" ? 0u : 1u) << "respawn never forgets checkpoints";
  }
}

TEST_F(SectionBookkeepingTest, ACheckpointCountsOncePerRun) {
  Pass("P1");
  Pass("C1");
  Pass("C1");
  EXPECT_EQ(map().listCheckpoint.size(), 1u);
  manager->PlayerReSpawn();
  Pass("C1");
  EXPECT_EQ(map().listCheckpoint.size(), 1u) << "its trigger stays off after the respawn";
  EXPECT_TRUE(Piece("C1").disarmed());
}

TEST_F(SectionBookkeepingTest, ASecondRequestWhileOneIsLoadingIsQueuedNotLost) {
  // Starting the map again puts section 0 back into loading, so the requests that follow meet a
  // load in progress.
  map().StartMap(1);
  ASSERT_EQ(map().PendingSectionCount(), 1u) << "section 0 is loading again";
  Pass("P1");
  Pass("C1");
  Pass("P2");
  // One load was pending, and P1 and P2 add one each, which makes 3. The checkpoint requests no
  // section.
  EXPECT_EQ(map().PendingSectionCount(), 3u);
  Settle();
  EXPECT_EQ(Sections(), (std::vector<std::string>{"Check Point 0", "Check Point 1", "Check Point 2"}));
}

TEST_F(SectionBookkeepingTest, ARespawnWhileTheNextSectionLoadsForgetsThatLoad) {
  Pass("P1");
  ASSERT_EQ(map().PendingSectionCount(), 1u);
  EXPECT_FALSE(manager->IsInFirstCheckpointSection()) << "a requested section already counts";
  // The respawn comes before section 1 has arrived. It has to cancel that load and arm P1 again,
  // or the section could never be requested a second time.
  manager->PlayerReSpawn();
  Frames(1);
  Settle();
  EXPECT_EQ(Sections(), (std::vector<std::string>{"Check Point 0"}));
  EXPECT_FALSE(Piece("P1").disarmed());
  // Thirty more frames give a load that was merely late the chance to show itself.
  Frames(30);
  EXPECT_EQ(Sections(), (std::vector<std::string>{"Check Point 0"})) << "the forgotten load never arrives";
}

TEST_F(SectionBookkeepingTest, TheFirstSectionIsFreeToDieIn) {
  EXPECT_TRUE(manager->IsInFirstCheckpointSection());
  Pass("P1");
  Settle();
  EXPECT_FALSE(manager->IsInFirstCheckpointSection());
  manager->PlayerReSpawn();
  Frames(1);
  Settle();
  EXPECT_TRUE(manager->IsInFirstCheckpointSection()) << "dying before checkpoint 1 puts him back in the first";
}

TEST_F(SectionBookkeepingTest, ObjectsBornDuringPlayGoWithTheLastSection) {
  engine::GameObject& dino = engine::GameObject::Create("Dino");
  // A Ref turns empty when its object is destroyed, so it can be tested after the frame in which
  // the object may have gone.
  const engine::Ref<engine::GameObject> dinoRef(dino);
  RxManager::AddObjectInCheckPoint.OnNext(&dino);
  EXPECT_EQ(dino.parent(), map().listCheckpointObj.back().Get());

  // With no section standing (the rebuild of a respawn still loading) the map itself takes it.
  manager->PlayerReSpawn();
  engine::GameObject& hawk = engine::GameObject::Create("Hawk");
  RxManager::AddObjectInCheckPoint.OnNext(&hawk);
  EXPECT_EQ(hawk.parent(), &map().gameObject());
  const engine::Ref<engine::GameObject> hawkRef(hawk);
  // Dropped sections are destroyed at the end of the frame, and the dino goes as a child of one.
  // The hawk hangs on the map and stays.
  Frames(1);
  EXPECT_FALSE(dinoRef) << "it went with its section";
  EXPECT_TRUE(hawkRef);
}

}  // namespace
