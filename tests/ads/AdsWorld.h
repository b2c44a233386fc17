#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/World.h"
#include "engine/log/Log.h"
#include "engine/store/Store.h"
#include "engine/time/Clock.h"
#include "game/core/DateValue.h"
#include "game/core/GameManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/MaxAds.h"
#include "platform/ads/AdNetwork.h"
#include "platform/analytics/AnalyticsPlatform.h"

namespace testsupport {

/// A launch of the game with its ad network and analytics services, everything on clocks the test
/// drives: frames of 1/60 s (the ad network's real time), the gates' real clock set directly
/// (SetRealTime), the date-time clock (SetDate / AdvanceDate). The analytics service is started
/// offline and initialised, so every event lands in its local log (Events). The ad network answers
/// after fixed latencies and fills every request unless a test says otherwise.
class AdsWorld : public ::testing::Test {
 public:
  static constexpr float kLatency = 0.5f;

  void SetUp() override {
    static std::atomic<int> counter{0};
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("quimo-ads-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    engine::Store::Close();
    engine::Store::SetFolder(folder_ / "profile");
    log = std::make_unique<engine::LogCapture>();
    engine::Log::SetConsoleEnabled(false);
    Launch();
  }

  void TearDown() override {
    world_.reset();
    DateValue::RestoreClock();
    engine::Store::Close();
    log.reset();
    engine::Log::SetConsoleEnabled(true);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  /// Ends the running launch (saving progress) and starts the next one on the same saved progress.
  void Launch() {
    world_.reset();
    engine::Store::Close();
    world_ = std::make_unique<engine::World>();
    SetDate(DateValue::FromUnixSeconds(1'766'000'000));
    platform::PlatformSettings services;
    services.folder = folder_ / "services";
    services.remoteConfigAddress = (folder_ / "no-remote-config.json").string();
    services.onViolation = [](const std::string& problem) { ADD_FAILURE() << problem; };
    platform::AnalyticsPlatform::Current().Start(services);
    platform::AdNetworkSettings ads;
    ads.initLatency = 0;
    for (platform::AdFormatTuning* tuning : {&ads.interstitial, &ads.rewarded, &ads.banner, &ads.appOpen}) {
      tuning->loadLatency = kLatency;
    }
    ads.interstitial.revenue = 0.02;
    ads.rewarded.revenue = 0.05;
    ads.banner.revenue = 0.001;
    ads.appOpen.revenue = 0.03;
    network().Configure(ads);
    AnalyticsManager::Instance();
    for (int round = 0; round < 8; ++round) {
      platform::AnalyticsPlatform::Current().Settle();
      world_->StepFrames(1);
    }
    ASSERT_TRUE(AnalyticsManager::Instance()->IsInitialised());
    eventsSeen_ = Events("analytics").size();
    attributionSeen_ = Events("attribution").size();
  }

  /// The ad managers started with `map` as the highest unlocked map, every ad loaded.
  void StartAds(int map) {
    GameManager::Instance()->SetMap(map);
    AdsManager::Instance();
    MaxAds::Instance();
    Frames(2);
    Seconds(kLatency + 0.1);
    NewEvents();
    NewAttribution();
  }
  platform::MediationSdk& sdk() { return network().Mediation(); }
  platform::AdStage& stage() { return network().Stage(); }
  /// The full-screen ad on screen, or nullptr.
  const platform::FullScreenAdState* onScreen() { return stage().fullScreenAd(); }
  /// Presses the ad's close control and lets the network act on it.
  void CloseAd() {
    stage().CloseFullScreenAd();
    Frames(1);
  }

  engine::World& world() { return *world_; }
  platform::AdNetwork& network() { return platform::AdNetwork::Current(); }
  void Frames(int count = 1) { world_->StepFrames(count); }
  /// Runs frames until `seconds` of (real and, at time scale 1, game) time have passed.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / engine::World::kFixedDelta + 0.5)); }
  /// Puts the real clock the ad gates read at `seconds` since start.
  void SetRealTime(double seconds) { world_->clock().realtimeSinceStartup = seconds; }

  void SetDate(DateValue date) {
    date_ = date;
    DateValue::SetClock([this] { return date_; });
  }
  void AdvanceDate(double seconds) {
    SetDate(DateValue::FromTicks(date_.ticks() +
                                 static_cast<std::int64_t>(seconds * DateValue::kTicksPerSecond)));
  }
  /// The moment that reads as this local date and time in the machine's time zone.
  static DateValue LocalDate(int year, int month, int day, int hour, int minute, int second = 0) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return DateValue::FromUnixSeconds(static_cast<std::int64_t>(std::mktime(&local)));
  }

  /// Every event of a stream's local log ("analytics", "attribution") since the launch began.
  std::vector<nlohmann::ordered_json> Events(const std::string& stream) {
    platform::AnalyticsPlatform::Current().Settle();
    std::vector<nlohmann::ordered_json> events;
    std::ifstream file(folder_ / "services" / (stream + "-events.jsonl"));
    for (std::string line; std::getline(file, line);) events.push_back(nlohmann::ordered_json::parse(line));
    return events;
  }
  /// The events logged since the last call (or since the launch), optionally only those named `name`.
  std::vector<nlohmann::ordered_json> NewEvents(const std::string& name = "") {
    std::vector<nlohmann::ordered_json> all = Events("analytics");
    std::vector<nlohmann::ordered_json> fresh;
    for (std::size_t i = eventsSeen_; i < all.size(); ++i) {
      if (name.empty() || all[i]["name"] == name) fresh.push_back(all[i]);
    }
    eventsSeen_ = all.size();
    return fresh;
  }
  /// Names of the attribution events since the last call.
  std::vector<std::string> NewAttribution() {
    std::vector<nlohmann::ordered_json> all = Events("attribution");
    std::vector<std::string> names;
    for (std::size_t i = attributionSeen_; i < all.size(); ++i)
      names.push_back(all[i]["name"].get<std::string>());
    attributionSeen_ = all.size();
    return names;
  }
  static std::vector<std::string> Names(const std::vector<nlohmann::ordered_json>& events) {
    std::vector<std::string> names;
    for (const auto& event : events) names.push_back(event["name"].get<std::string>());
    return names;
  }

  std::unique_ptr<engine::LogCapture> log;

 private:
  std::filesystem::path folder_;
  std::unique_ptr<engine::World> world_;
  DateValue date_;
  std::size_t eventsSeen_ = 0;
  std::size_t attributionSeen_ = 0;
};

}  // namespace testsupport
