// Start-up of the analytics manager: the dependency check, the one fetch of this launch, its log
// lines, and what the settings hold afterwards and after a restart.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <thread>
#include <vector>

#include "game/core/GameManager.h"
#include "game/core/StoredSetting.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/RevenueThresholds.h"
#include "tests/remoteconfig/AnalyticsWorld.h"

namespace {

using engine::LogLevel;
using testsupport::AnalyticsWorld;

// Serves as the probe for fetched values in this file: 2 is the default, and 5 is what the restart
// test configures.
constexpr IntSetting kMinLevelNotBanner{StoreKeys::MIN_LEVEL_NOT_BANNER};

// The owners' defaults, as a first launch must read them.
void ExpectOwnersDefaults() {
  // Five keys stand for all 24: three stored integers, one stored text and the revenue threshold,
  // which is not kept between launches.
  EXPECT_EQ(kMinLevelNotBanner.Get(), 2);
  EXPECT_EQ(GameManager::COIN_SHOT.Get(), 10);
  EXPECT_EQ(GameManager::TIME_FREE_SPIN.Get(), 12);
  EXPECT_EQ(GameManager::LEVEL_RATE.Get(), ",6,14,26,38,46,58,66,78,88,");
  EXPECT_EQ(RevenueThresholds::MIN_VALUE_REVENUE(), 1.0f);
}

struct NoNetworkCase {
  const char* label;
  bool blockFolder;  // a file where the service folder should be
  bool disabled;
  // Also decides which half of the expectations applies: a name must appear in the error line of
  // the log, while nullptr means that events are logged and queued.
  const char* dependencyError;  // nullptr: the check passes
};

class FirstLaunchWithoutNetwork : public AnalyticsWorld,
                                  public ::testing::WithParamInterface<NoNetworkCase> {};

TEST_P(FirstLaunchWithoutNetwork, RunsOnDefaultsAndSendsOrDropsPerTheDependencyCheck) {
  const NoNetworkCase& launch = GetParam();
  platform::PlatformSettings settings = Offline();
  // A plain file at this path prevents a directory of the same name from being created. It has to
  // be in place before Launch starts the platform.
  if (launch.blockFolder) std::ofstream(settings.folder) << "not a folder";
  settings.analyticsDisabled = launch.disabled;
  int loaded = 0;
  // Left unsettled so that the handler is added before any answer is delivered. Added after
  // settling, it could miss a call, and a count of 0 would prove nothing.
  Launch(settings, false);
  manager().loadConfigSuccess += [&] { ++loaded; };
  Settle();
  manager().LogRate();
  Settle();

  ExpectOwnersDefaults();
  EXPECT_EQ(loaded, 0);
  if (launch.dependencyError != nullptr) {
    EXPECT_TRUE(
        log->Contains(std::string("Could not resolve all analytics dependencies: ") + launch.dependencyError,
                      LogLevel::Error));
    EXPECT_FALSE(manager().IsInitialised());
    EXPECT_FALSE(log->Contains("start Init RemoteConfig")) << "no fetch without the service";
    EXPECT_FALSE(log->Contains("Enabling data collection."));
    // Counted by the service itself, so it also covers an event that was accepted but not yet
    // written to the log file.
    EXPECT_EQ(platform().Analytics().Stats().logged, 0u) << "events are dropped, not queued";
  } else {
    EXPECT_TRUE(manager().IsInitialised());
    EXPECT_TRUE(log->Contains("Enabling data collection.", LogLevel::Info));
    EXPECT_TRUE(log->Contains("Fetch encountered an error.", LogLevel::Warning));
    EXPECT_TRUE(log->Contains("Fetch failed for unknown reason", LogLevel::Warning));
    ASSERT_EQ(LoggedEvents("analytics").size(), 1u);
    EXPECT_EQ(LoggedEvents("analytics")[0]["name"], "ClickRate");
    // Nobody listens at the collector address, so the event stays in the queue although it is
    // already in the local log.
    EXPECT_EQ(platform().Analytics().Stats().queued, 1u) << "kept for upload until the network is back";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstLaunchWithoutNetwork,
                         ::testing::Values(NoNetworkCase{"ServiceAvailable", false, false, nullptr},
                                           NoNetworkCase{"FolderUnusable", true, false, "UnavailableInvalid"},
                                           NoNetworkCase{"SwitchedOff", false, true, "UnavailableDisabled"}),
                         [](const auto& test) { return std::string(test.param.label); });

TEST_F(AnalyticsWorld, StartUpLogsItsStepsInOrder) {
  platform::PlatformSettings settings = Offline();
  // The remote configuration address may also be the path of a file, which lets the fetch succeed
  // without a server.
  settings.remoteConfigAddress = WriteConfig(SampleConfig());
  Launch(settings);
  const char* expected[] = {"Enabling data collection.",
                            "Messaging ready.",
                            "start Init RemoteConfig",
                            "RemoteConfig ready.",
                            "Set Default finish",
                            "Fetch completed successfully!",
                            "Remote data loaded and ready (last fetch time 2025-12-17 19:33:20 UTC)."};
  // Walks the log once and moves on to the next text at each match, so other lines may stand in
  // between. If "Messaging ready." were absent, next would stay at 1 and the later texts would not
  // count.
  std::size_t next = 0;
  for (const auto& line : log->Lines()) {
    if (next < std::size(expected) && line.text == expected[next]) ++next;
  }
  // On a mismatch next is the index of the first text not found in its turn, which is the one the
  // message names.
  EXPECT_EQ(next, std::size(expected))
      << "missing or out of order: " << expected[std::min(next, std::size(expected) - 1)];
}

TEST_F(AnalyticsWorld, FetchedMinLevelNotBannerIsUsedAtOnceAndKeptOfflineAfterARestart) {
  nlohmann::json config = SampleConfig();
  // Must differ from the default of 2, or the test could not tell a fetched value from an
  // untouched one.
  config["MIN_LEVEL_NOT_BANNER"] = 5;
  platform::PlatformSettings settings = Offline();
  settings.remoteConfigAddress = WriteConfig(config);
  Launch(settings);
  EXPECT_EQ(kMinLevelNotBanner.Get(), 5) << "applied during the launch's start-up";

  // Same saved progress but no reachable configuration, so a 5 can only come from what the first
  // launch stored.
  Launch(Offline());
  // The log capture spans both launches. The first one fetched from the file, so this line belongs
  // to the second.
  EXPECT_TRUE(log->Contains("Fetch failed for unknown reason"));
  EXPECT_EQ(kMinLevelNotBanner.Get(), 5) << "the last fetched value survives a restart without network";
}

TEST_F(AnalyticsWorld, LoadConfigSuccessRunsOnceAfterTheValuesAndAsksForTheVersionCheck) {
  platform::PlatformSettings settings = Offline();
  settings.remoteConfigAddress = WriteConfig(SampleConfig());
  Launch(settings, false);
  GameManager::Instance()->_checkUpdate = false;  // the check of the stored lists has been made
  std::vector<int> seen;
  // Adds an entry at each call, so the length of the list counts the calls and a second one would
  // fail the comparison.
  manager().loadConfigSuccess += [&] { seen.push_back(kMinLevelNotBanner.Get()); };
  Settle();
  EXPECT_EQ(seen, std::vector<int>{2}) << "once, after the values were written";
  EXPECT_TRUE(GameManager::Instance()->_checkUpdate);
}

// The counterpart of the restart test above: the two revenue limits live in memory and are not
// saved with the other settings.
TEST_F(AnalyticsWorld, MinValueRevenueHoldsForThisLaunchOnly) {
  nlohmann::json config = SampleConfig();
  config["MIN_VALUE_REVENUE"] = 3;
  config["MAX_DAY_SEND_REVENUE"] = 0;
  platform::PlatformSettings settings = Offline();
  settings.remoteConfigAddress = WriteConfig(config);
  Launch(settings);
  EXPECT_EQ(RevenueThresholds::MIN_VALUE_REVENUE(), 3.0f);
  EXPECT_EQ(RevenueThresholds::MAX_DAY_SEND_REVENUE(), 0);

  Launch(Offline());
  // Had the limits been stored, 3 and 0 would come back here; 1 and 1 are the defaults.
  EXPECT_EQ(RevenueThresholds::MIN_VALUE_REVENUE(), 1.0f);
  EXPECT_EQ(RevenueThresholds::MAX_DAY_SEND_REVENUE(), 1);
}

TEST_F(AnalyticsWorld, ThrottledFetchSaysUntilWhenAndKeepsTheSettings) {
  httplib::Server server;
  server.Get("/config", [](const httplib::Request&, httplib::Response& response) {
    response.status = 429;
    // A delay in seconds: one hour after the fake clock's 19:33:20 gives the 20:33:20 expected in
    // the log below.
    response.set_header("Retry-After", "3600");
  });
  // Binding first makes the port known before the serving thread starts, and taking any free port
  // avoids clashes with other test runs.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::yield();

  platform::PlatformSettings settings = Offline();
  settings.remoteConfigAddress = "http://127.0.0.1:" + std::to_string(port) + "/config";
  int loaded = 0;
  Launch(settings, false);
  manager().loadConfigSuccess += [&] { ++loaded; };
  Settle();
  // Stopping makes listen_after_bind return so that join can finish. Both come before the
  // expectations, because destroying a thread that is still joinable ends the process.
  server.stop();
  serving.join();

  EXPECT_TRUE(log->Contains("Fetch encountered an error."));
  EXPECT_TRUE(log->Contains("Fetch throttled until 2025-12-17 20:33:20 UTC", LogLevel::Warning));
  // Throttling has a message of its own, so the general one must not appear beside it.
  EXPECT_FALSE(log->Contains("Fetch failed for unknown reason"));
  EXPECT_EQ(loaded, 0);
  ExpectOwnersDefaults();
}

}  // namespace
