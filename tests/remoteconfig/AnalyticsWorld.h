#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/World.h"
#include "engine/log/Log.h"
#include "platform/analytics/AnalyticsPlatform.h"
#include "tests/analytics/FakeServiceClock.h"

class AnalyticsManager;

namespace testsupport {

/// Launches of the game with its analytics services: each Launch is a fresh world (a new run of
/// the application) over the same saved progress and service folder, so a test can restart the
/// game. Service time is a fake clock; an event that breaks the analytics limits fails the test.
class AnalyticsWorld : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  /// Settings of the next launch: the service folder of this test, nothing reachable, the fake clock.
  platform::PlatformSettings Offline();
  /// Ends the running launch (saving progress) and starts a new one with `settings`; the
  /// AnalyticsManager is made (awake, not yet started) and, with `settle`, everything it waits for
  /// is delivered.
  void Launch(const platform::PlatformSettings& settings, bool settle = true);
  /// Lets the service threads finish what they hold and delivers it, frame by frame, until the
  /// chains of continuations have run out.
  void Settle();

  platform::AnalyticsPlatform& platform() { return *platform_; }
  AnalyticsManager& manager() { return *manager_; }
  /// The events of a stream's local log ("analytics", "attribution"), oldest first.
  std::vector<nlohmann::ordered_json> LoggedEvents(const std::string& stream);
  /// Writes a remote configuration file and returns its path.
  std::string WriteConfig(const nlohmann::json& values, const std::string& name = "remote.json");
  /// The development server's sample configuration: all 24 keys at their owners' defaults.
  static nlohmann::json SampleConfig();
  /// An address where nobody listens: no network.
  static std::string Unreachable() { return "http://127.0.0.1:1"; }
  const std::filesystem::path& folder() const { return folder_; }

  FakeServiceClock clock;
  std::unique_ptr<engine::LogCapture> log;

 private:
  std::filesystem::path folder_;
  std::unique_ptr<engine::World> world_;
  platform::AnalyticsPlatform* platform_ = nullptr;
  AnalyticsManager* manager_ = nullptr;
};

}  // namespace testsupport
