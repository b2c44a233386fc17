/*
 * Runs launches of the game for a test, with saved progress and service files in a temporary
 * folder. SetUp empties that folder and points the store at it, Launch replaces the world and
 * starts the platform, and Settle alternates service work with frames until the answers have come
 * through. The event logs are read back from the files the platform writes, after it has settled.
 * Launch has to come first, because it sets the pointers that the other calls use.
 */
#include "tests/remoteconfig/AnalyticsWorld.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

#include "engine/store/Store.h"
#include "game/services/AnalyticsManager.h"

namespace testsupport {
namespace {
// Separates the tests of one process, while the process id separates processes running side by
// side.
std::atomic<int> gFolderCounter{0};
}  // namespace

void AnalyticsWorld::SetUp() {
  folder_ = std::filesystem::path(::testing::TempDir()) /
            ("quimo-analytics-" + std::to_string(::getpid()) + "-" + std::to_string(gFolderCounter++));
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
  engine::Store::Close();
  engine::Store::SetFolder(folder_ / "profile");
  log = std::make_unique<engine::LogCapture>();
  engine::Log::SetConsoleEnabled(false);
}

void AnalyticsWorld::TearDown() {
  world_.reset();
  engine::Store::Close();
  log.reset();
  engine::Log::SetConsoleEnabled(true);
  std::error_code ignored;
  // The overload with an error code does not throw, so a folder that cannot be removed does not
  // fail the test.
  std::filesystem::remove_all(folder_, ignored);
}

platform::PlatformSettings AnalyticsWorld::Offline() {
  platform::PlatformSettings settings;
  settings.folder = folder_ / "services";
  settings.collectorUrl = Unreachable();
  settings.remoteConfigAddress = Unreachable() + "/config";
  settings.clock = &clock;
  settings.onViolation = [](const std::string& problem) { ADD_FAILURE() << problem; };
  return settings;
}

void AnalyticsWorld::Launch(const platform::PlatformSettings& settings, bool settle) {
  world_.reset();
  engine::Store::Close();  // saves, as quitting the application does
  world_ = std::make_unique<engine::World>();
  platform_ = &platform::AnalyticsPlatform::Current();
  platform_->Start(settings);
  manager_ = AnalyticsManager::Instance();
  if (settle) Settle();
}

void AnalyticsWorld::Settle() {
  // The longest chain (check, defaults, fetch, activate, apply) takes five deliveries.
  for (int round = 0; round < 8; ++round) {
    platform_->Settle();
    world_->StepFrames(1);
  }
  // Finishes service work that the last frame may have started.
  platform_->Settle();
}

std::vector<nlohmann::ordered_json> AnalyticsWorld::LoggedEvents(const std::string& stream) {
  platform_->Settle();
  std::vector<nlohmann::ordered_json> events;
  std::ifstream file(folder_ / "services" / (stream + "-events.jsonl"));
  for (std::string line; std::getline(file, line);) events.push_back(nlohmann::ordered_json::parse(line));
  return events;
}

nlohmann::json AnalyticsWorld::SampleConfig() {
  std::ifstream file(std::filesystem::path(QR_SOURCE_DIR) / "platform/devserver/remote_config.json");
  return nlohmann::json::parse(file);
}

std::string AnalyticsWorld::WriteConfig(const nlohmann::json& values, const std::string& name) {
  const std::filesystem::path path = folder_ / name;
  std::ofstream(path) << values.dump(2);
  return path.string();
}

}  // namespace testsupport
