/*
 * Checks the stars and score of each map, from the counters of the current run to the records that
 * are saved. ResetCountersInMap comes first in a run: it chooses the map and clears the counters,
 * which the tests then raise and save. Stars and scores are saved by different rules, the latest
 * against the best. The last tests follow points from SpawnScoreInMap, with and without a floating
 * text to carry them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/store/Store.h"
#include "game/core/BonusScoreText.h"
#include "tests/economy/EconomyFixture.h"

namespace {

using testsupport::EconomyTest;

// What one run earns, and what the save calls must return after it.
struct MapRun {
  int map;
  int stars;
  int score;
  int savedStars;  // after the victory panel saved
  int bestScore;
};

// Replays of the same map: the stars are those of the latest win, the score is the best so far.
TEST_F(EconomyTest, StarsOverwriteAndBestScoreKeeps) {
  const MapRun runs[] = {
      {7, 2, 4000, 2, 4000},  // first win
      {7, 3, 3500, 3, 4000},  // more stars, lower score
      {7, 1, 5200, 1, 5200},  // fewer stars lower the saved stars; a higher score is the new best
      {8, 3, 100, 3, 100},    // another map has its own records
  };
  GameManager& manager = Manager();
  for (const MapRun& run : runs) {
    // Needed before each run, because the star calls add to a counter that would otherwise still
    // hold the previous run's stars.
    manager.ResetCountersInMap(run.map);
    for (int i = 0; i < run.stars; ++i) manager.SetStarInCurrentMap();
    manager.SetScoreInCurrentMap(run.score);
    EXPECT_EQ(manager.SaveDataStarInCurrentMap(), run.savedStars) << "map " << run.map;
    EXPECT_EQ(manager.CheckAndSaveDataScore(), run.bestScore) << "map " << run.map;
  }
  // Closing the store first makes the reads below depend on what was really saved. Map 7 ends with
  // 1 star from its last run and 5200 as its best score, and map 8 is unaffected.
  engine::Store::Close();
  EXPECT_EQ(manager.GetDataStarInMap(7), 1);
  EXPECT_EQ(manager.GetDataScoreInMap(7), 5200);
  EXPECT_EQ(manager.GetDataStarInMap(8), 3);
}

// SaveDataScoreInCurrentMap follows the same rule as CheckAndSaveDataScore: after 900, a run of
// 200 leaves 900.
TEST_F(EconomyTest, SavedScoreNeverGoesDown) {
  GameManager& manager = Manager();
  manager.ResetCountersInMap(5);
  manager.SetScoreInCurrentMap(900);
  manager.SaveDataScoreInCurrentMap();
  manager.ResetCountersInMap(5);
  manager.SetScoreInCurrentMap(200);
  manager.SaveDataScoreInCurrentMap();
  EXPECT_EQ(manager.GetDataScoreInMap(5), 900);
}

// With no map chosen, the save calls still return the counters, 1 and 50, but must not write stars
// under a map number that does not exist, such as 0 or -1.
TEST_F(EconomyTest, RecordsBeforeAnyMapLoadSaveNothing) {
  GameManager& manager = Manager();
  manager.SetStarInCurrentMap();
  manager.SetScoreInCurrentMap(50);
  EXPECT_EQ(manager.SaveDataStarInCurrentMap(), 1);
  EXPECT_EQ(manager.CheckAndSaveDataScore(), 50);
  EXPECT_FALSE(engine::Store::Current().HasKey("KEY_DATA_STAR_IN_MAP0"));
  EXPECT_FALSE(engine::Store::Current().HasKey("KEY_DATA_STAR_IN_MAP-1"));
}

// The reset publishes too, which is why the stars begin with 0. The subscriptions are declared
// after the locals their callbacks write to, so they end before those locals do.
TEST_F(EconomyTest, CountersPublishTheirChanges) {
  std::vector<int> stars;
  int scoreChanges = 0;
  auto starSubscription = RxManager::CollectStarInGame.Subscribe([&](int n) { stars.push_back(n); });
  auto scoreSubscription = RxManager::BonusScoreInCurrentMap.Subscribe([&](bool) { ++scoreChanges; });
  GameManager& manager = Manager();
  manager.ResetCountersInMap(2);
  manager.SetStarInCurrentMap();
  manager.SetStarInCurrentMap();
  manager.SetScoreInCurrentMap(100);
  EXPECT_EQ(stars, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(scoreChanges, 2);
  EXPECT_EQ(manager.GetScoreCurrentMap(), 100);
}

// The arguments are the first map and the number of maps. Maps 16 to 19 give 3 + 0 + 2 + 1 = 6,
// and maps 17 and 18 give 0 + 2 = 2. Maps 1 to 15 have nothing saved and give 0, so the range must
// stop short of map 16.
TEST_F(EconomyTest, PageStarsSumTheSavedStarsOfItsMaps) {
  GameManager& manager = Manager();
  const int stars[] = {3, 0, 2, 1};
  for (int map = 16; map < 20; ++map) {
    manager.ResetCountersInMap(map);
    for (int i = 0; i < stars[map - 16]; ++i) manager.SetStarInCurrentMap();
    manager.SaveDataStarInCurrentMap();
  }
  EXPECT_EQ(manager.GetDataStarInCurrentPageSelectLevel(16, 4), 6);
  EXPECT_EQ(manager.GetDataStarInCurrentPageSelectLevel(17, 2), 2);
  EXPECT_EQ(manager.GetDataStarInCurrentPageSelectLevel(1, 15), 0);
}

// Keeps the points it is given and never adds them to the score. The -1 tells a text that was
// never set from one set to 0.
class RecordingScoreText final : public BonusScoreText {
 public:
  void SetScoreCurrent(int score) override { scoreCurrent = score; }
  int scoreCurrent = -1;
};

TEST_F(EconomyTest, PointsWaitForTheirFloatingText) {
  GameManager& manager = Manager();
  manager.ResetCountersInMap(1);
  manager.textBonusScore = engine::Prefab::FromBuilder("TextBonusScore", [](engine::GameObject& root) {
    root.AddComponent<RecordingScoreText>();
    return true;
  });
  manager.SpawnScoreInMap(TypeOfBonusScore::EatStar, engine::Vec3(4, 5, 0));
  auto* text = engine::Scene::Current().FindObjectOfType<RecordingScoreText>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->scoreCurrent, manager.DataTables().GetScoreByType(TypeOfBonusScore::EatStar));
  EXPECT_EQ(text->transform().position(), engine::Vec3(4, 5, 0));
  EXPECT_EQ(manager.GetScoreCurrentMap(), 0) << "the text adds them when its rise ends";
}

TEST_F(EconomyTest, ScoreWithoutAFloatingTextArrivesAtOnce) {
  GameManager& manager = Manager();
  manager.ResetCountersInMap(1);
  manager.textBonusScore.reset();  // no floating text: the points arrive at once
  manager.SpawnScoreInMap(TypeOfBonusScore::EatCoin, engine::Vec3(1, 2, 0));
  manager.SpawnScoreInMap(TypeOfBonusScore::KillEnemy, engine::Vec3(1, 2, 0));
  EXPECT_EQ(manager.GetScoreCurrentMap(), manager.DataTables().GetScoreByType(TypeOfBonusScore::EatCoin) +
                                              manager.DataTables().GetScoreByType(TypeOfBonusScore::KillEnemy));
  // Without this, two table scores of 0 would satisfy the sum above and prove nothing.
  EXPECT_GT(manager.GetScoreCurrentMap(), 0);
}

}  // namespace
