// Every event operation: its exact name and parameters, when it is sent and when it is dropped.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "game/core/GameManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AttributionTracking.h"
#include "platform/devserver/DevServer.h"
#include "tests/remoteconfig/AnalyticsWorld.h"

namespace {

using testsupport::AnalyticsWorld;

// One row pairs a manager call with the single event it must produce. Two tests share the rows:
// the parameterised one checks name and parameters, and the drop test only runs the calls, so a
// row added to kEvents is covered by both.
struct EventCase {
  const char* label;
  std::function<void(AnalyticsManager&)> call;
  const char* name;
  // Compared as plain text with dump() of the logged object, so member order and number format
  // count. LoggedEvents parses into ordered_json, which keeps the order of the log line; a sorting
  // JSON type would put Level before RewardFor.
  const char* params;  // as JSON text, in the order sent
};

// Levels and checkpoints are expected as text, such as "Level":"12", while the two load failures
// expect a bare number, such as "count":3. LogLevelStart has its level in the event name instead
// and sends no parameters. Zero and -1 are ordinary values here and must be sent as they are.
const EventCase kEvents[] = {
    {"LevelStart", [](AnalyticsManager& m) { m.LogLevelStart(12); }, "Lv_12_Start", "{}"},
    {"LevelReplay", [](AnalyticsManager& m) { m.LogLevelReplay(12); }, "Lv_Reset", R"({"Level":"12"})"},
    {"LevelWin", [](AnalyticsManager& m) { m.LogLevelWin(12); }, "Lv_Win", R"({"Level":"12"})"},
    {"LevelFail", [](AnalyticsManager& m) { m.LogLevelFail(12, 2); }, "Lv_Fail",
     R"({"Level":"12","CheckPoint":"2"})"},
    {"PlayerDie", [](AnalyticsManager& m) { m.LogPlayerDie(3, 0); }, "PlayerDie",
     R"({"Level":"3","CheckPoint":"0"})"},
    {"LevelSkip", [](AnalyticsManager& m) { m.LogLevelSkip(7); }, "Lv_Skip", R"({"Level":"7"})"},
    {"Rate", [](AnalyticsManager& m) { m.LogRate(); }, "ClickRate", "{}"},
    {"Update", [](AnalyticsManager& m) { m.LogUpdate(); }, "Update_Version", "{}"},
    {"NotUpdate", [](AnalyticsManager& m) { m.LogNotUpdate(); }, "Not_Update", "{}"},
    {"ShowReward", [](AnalyticsManager& m) { m.LogShowReward(-1, "WatchAdsClaimGrow"); }, "Ads_Reward",
     R"({"RewardFor":"WatchAdsClaimGrow","Level":"-1"})"},
    {"ShowRewardSuccess", [](AnalyticsManager& m) { m.LogShowRewardSuccess(4, "WatchAdsSkipLevel"); },
     "Ads_Reward_Success", R"({"RewardFor":"WatchAdsSkipLevel","Level":"4"})"},
    {"ShowRewardFail", [](AnalyticsManager& m) { m.LogShowRewardFail(4, "WatchAdsRevive"); },
     "Ads_Reward_Fail", R"({"RewardFor":"WatchAdsRevive","Level":"4"})"},
    {"EarnReward", [](AnalyticsManager& m) { m.LogEarnReward(4, "WatchAdsRevive"); }, "Ads_Reward_Earn",
     R"({"RewardFor":"WatchAdsRevive","Level":"4"})"},
    {"ShowInterSuccess", [](AnalyticsManager& m) { m.LogShowInterSuccess(5); }, "Ads_Inter_Success",
     R"({"Level":"5"})"},
    {"ShowInterFail", [](AnalyticsManager& m) { m.LogShowInterFail(5); }, "Ads_Inter_Fail",
     R"({"Level":"5"})"},
    {"LoadVideoFail", [](AnalyticsManager& m) { m.LogLoadVideoFail(3); }, "Load_Video", R"({"count":3})"},
    {"LoadInterFail", [](AnalyticsManager& m) { m.LogLoadInterFail(2); }, "Load_Inter", R"({"count":2})"},
    {"ShowInterIdle", [](AnalyticsManager& m) { m.LogShowInterIdle(); }, "ShowInterIdle", "{}"},
    {"ShowNative", [](AnalyticsManager& m) { m.LogShowNative(9); }, "Ads_Native", R"({"Level":"9"})"},
    {"LevelRevive", [](AnalyticsManager& m) { m.LogLevelRevive(9); }, "Lv_Revive", R"({"Level":"9"})"},
    {"ClickShop", [](AnalyticsManager& m) { m.LogClickShop(); }, "ClickShop", "{}"},
    {"ClickCoinSkin", [](AnalyticsManager& m) { m.LogClickCoinSkin(); }, "CoinSkin", "{}"},
    {"ClickRescueSkin", [](AnalyticsManager& m) { m.LogClickRescueSkin(); }, "RescueSkin", "{}"},
    {"UsePowerUp", [](AnalyticsManager& m) { m.LogUsePowerUp("Grow", 8); }, "PowerUp_Grow",
     R"({"Level":"8"})"},
};

// Each row runs as a test of its own with its own SetUp, and so with an empty service folder. That
// is what lets the test expect exactly one event in the log.
class AnalyticsEvent : public AnalyticsWorld, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AnalyticsEvent, HasItsExactNameAndParameters) {
  Launch(Offline());
  // With the check not passed the call would be dropped, so stopping here tells a failed start-up
  // apart from a wrong event.
  ASSERT_TRUE(manager().IsInitialised());
  GetParam().call(manager());
  const auto events = LoggedEvents("analytics");
  // Has to be an ASSERT, because events[0] below needs an element. The exact count also shows that
  // start-up logs no analytics event of its own and that one call does not send twice.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["name"], GetParam().name);
  EXPECT_EQ(events[0]["params"].dump(), GetParam().params);
}

// The label becomes the last part of the test name, so it must be unique in the table and consist
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Operations, AnalyticsEvent, ::testing::ValuesIn(kEvents),
                         [](const auto& test) { return std::string(test.param.label); });

TEST_F(AnalyticsWorld, NothingIsSentBeforeOrWithoutTheService) {
  platform::PlatformSettings settings = Offline();
  settings.analyticsDisabled = true;
  // Not settled, so the answer of the dependency check is still outstanding when the first round
  // of calls is made.
  Launch(settings, false);
  for (const EventCase& event : kEvents) event.call(manager());  // before the check answers
  manager().SetUserProperty("Level", "3");
  Settle();
  for (const EventCase& event : kEvents) event.call(manager());  // after it said no
  // Looked at once, after both rounds: an event kept back from the first round and sent after the
  // check would show up here too.
  EXPECT_TRUE(LoggedEvents("analytics").empty());
}

// The map last given to SetMap counts as a start when loaded, an earlier one as a replay. With 12
// set, loading 12 gives Lv_12_Start; with 13 set, loading 12 gives Lv_Reset.
TEST_F(AnalyticsWorld, TheSessionReportsANewMapStartAndAReplayWithTheUserProperty) {
  Launch(Offline());
  GameManager& game = *GameManager::Instance();
  game.SetMap(12);
  game.LoadMap(12);  // the newest map
  game.SetMap(13);   // map 12 won
  game.LoadMap(12);  // played again
  const auto events = LoggedEvents("analytics");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["name"], "Lv_12_Start");
  EXPECT_TRUE(events[0]["params"].empty());
  EXPECT_EQ(events[0]["user"].dump(), R"({"Level":"12"})");
  EXPECT_EQ(events[1]["name"], "Lv_Reset");
  EXPECT_EQ(events[1]["params"].dump(), R"({"Level":"12"})");
  // The user property follows the progress and not the map being played: the replay of map 12 has
  // 12 in its parameters but 13 here.
  EXPECT_EQ(events[1]["user"].dump(), R"({"Level":"13"})");
}

TEST_F(AnalyticsWorld, ARewardedVideoFromTheMenuSendsLevelMinusOne) {
  Launch(Offline());
  GameManager::Instance();  // in the main menu: no map loaded
  EXPECT_EQ(AnalyticsManager::PlayingLevel(), -1);
  manager().LogShowReward(AnalyticsManager::PlayingLevel(), "WatchAdsClaimGrow");
  const auto events = LoggedEvents("analytics");
  ASSERT_EQ(events.size(), 1u);
  // PlayingLevel() returns the number -1, and the event holds it as text like any other level.
  EXPECT_EQ(events[0]["params"]["Level"], "-1");
}

// These events have a log stream of their own, so all six must appear although the dependency
// check has turned the analytics service down.
TEST_F(AnalyticsWorld, AttributionEventsGoOutWhateverTheAnalyticsCheckSaid) {
  platform::PlatformSettings settings = Offline();
  settings.analyticsDisabled = true;
  Launch(settings);
  AttributionTracking::SendEventShowInter();
  AttributionTracking::SendEventShowReward();
  AttributionTracking::SendEventLoadedInter();
  AttributionTracking::SendEventDisplayInter();
  AttributionTracking::SendEventLoadedReward();
  AttributionTracking::SendEventDisplayReward();
  std::vector<std::string> names;
  for (const auto& event : LoggedEvents("attribution")) {
    names.push_back(event["name"].get<std::string>());
    EXPECT_TRUE(event["params"].empty());
  }
  // Follows the order of the calls above, since the log is read oldest first. The Loaded calls are
  // sent under the api_called names.
  EXPECT_EQ(names, (std::vector<std::string>{"af_inters_ad_eligible", "af_rewarded_ad_eligible",
                                             "af_inters_api_called", "af_inters_displayed",
                                             "af_rewarded_api_called", "af_rewarded_ad_displayed"}));
}

TEST_F(AnalyticsWorld, WithTheDevelopmentServerSettingsArriveAndEventsAreCollected) {
  nlohmann::json config = SampleConfig();
  config["COIN_SHOT"] = 7;
  devserver::DevServerSettings serverSettings;
  serverSettings.configFile = WriteConfig(config);
  serverSettings.database = folder() / "collector.db";
  devserver::DevServer server(serverSettings);
  std::string error;
  ASSERT_TRUE(server.Start(error)) << error;

  platform::PlatformSettings settings = Offline();
  settings.collectorUrl = server.BaseUrl();
  settings.remoteConfigAddress = server.BaseUrl() + "/config";
  Launch(settings);
  // Launch has settled, so the fetch is already applied. The default is 10, so a 7 can only have
  // come from the server.
  EXPECT_EQ(GameManager::COIN_SHOT.Get(), 7);
  manager().LogRate();
  AttributionTracking::SendEventShowReward();
  // Uploads wait for the flush delay on the fake clock. Advancing it makes them due at once, and
  // Settle lets them finish before the database is read.
  clock.Advance(settings.upload.flushDelayMillis);
  Settle();

  const auto collected = server.Database()->Events();
  // Both streams end up in the same database, in the order the events were sent, and the stream
  // field tells them apart.
  ASSERT_EQ(collected.size(), 2u);
  EXPECT_EQ(collected[0].name, "ClickRate");
  EXPECT_EQ(collected[0].stream, "analytics");
  EXPECT_EQ(collected[1].name, "af_rewarded_ad_eligible");
  EXPECT_EQ(collected[1].stream, "attribution");
}

}  // namespace
