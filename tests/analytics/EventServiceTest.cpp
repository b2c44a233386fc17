/*
 * Runs the event service against a temporary folder and reads back the local log it writes. Each
 * test gets its own folder, a clock that moves by hand and a list of reported violations. Events
 * go in through LogEvent, Flush or the end of the service puts them in the file, and LogLines
 * parses that file one JSON object per line.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/analytics/EventService.h"
#include "platform/analytics/MainThreadQueue.h"
#include "tests/analytics/FakeServiceClock.h"
#include "tests/store/TempFolder.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

// A stream with no collector: the local log is all there is.
class EventServiceTest : public ::testing::Test {
 protected:
  std::unique_ptr<EventService> Service(bool collecting = true) {
    EventServiceSettings settings;
    settings.stream = "analytics";
    settings.folder = folder_.Path();
    settings.collectionEnabled = collecting;
    // Captures the fixture, so the service must not outlive it; the tests hold it in a local
    // variable or a temporary.
    settings.onViolation = [this](const std::string& problem) { violations_.push_back(problem); };
    return std::make_unique<EventService>(settings, clock_, mainThread_);
  }

  std::vector<Json> LogLines() const {
    std::vector<Json> lines;
    // The file is named after the stream set in Service, so the two names must change together. A
    // missing file reads as no lines.
    std::ifstream file(folder_.Path() / "analytics-events.jsonl");
    for (std::string line; std::getline(file, line);) lines.push_back(Json::parse(line));
    return lines;
  }

  engine::testing_store::TempFolder folder_;
  testsupport::FakeServiceClock clock_;
  MainThreadQueue mainThread_;
  std::vector<std::string> violations_;
};

TEST_F(EventServiceTest, LocalLogHoldsEveryEventWithTimeParamsAndUserProperties) {
  auto service = Service();
  service->LogEvent("ClickRate");
  service->SetUserProperty("Level", "12");
  clock_.Advance(1500);
  const EventParam params[] = {{"Level", std::string_view("12")}, {"CheckPoint", std::string_view("2")}};
  service->LogEvent("Lv_Fail", params);
  // Set before the Flush but after Lv_Fail was logged. That line must still say 12, so the
  // properties are taken when the event is logged and not when it is written.
  service->SetUserProperty("Level", "13");
  service->LogEvent("Update_Version");
  service->SetUserProperty("Level", "");
  service->LogEvent("Not_Update");
  EXPECT_EQ(service->Flush().written, 4u);

  const std::vector<Json> lines = LogLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["name"], "ClickRate");
  EXPECT_EQ(lines[0]["time"], testsupport::FakeServiceClock::kWallOrigin);
  EXPECT_TRUE(lines[0]["user"].empty());
  EXPECT_EQ(lines[1]["time"], testsupport::FakeServiceClock::kWallOrigin + 1500);
  EXPECT_EQ(lines[1]["params"].dump(), R"({"Level":"12","CheckPoint":"2"})");
  EXPECT_EQ(lines[1]["user"].dump(), R"({"Level":"12"})");
  EXPECT_EQ(lines[2]["user"].dump(), R"({"Level":"13"})");
  EXPECT_TRUE(lines[3]["user"].empty()) << "an empty value removes the property";
  EXPECT_TRUE(violations_.empty());
}

TEST_F(EventServiceTest, TheLogOnlyGrowsAcrossLaunches) {
  // The service is a temporary that ends with this statement. Without a Flush, its destruction has
  // to bring the event to disk, and the second service must append to the file and not start it
  // anew.
  Service()->LogEvent("ClickShop");
  Service()->LogEvent("CoinSkin");
  const std::vector<Json> lines = LogLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "ClickShop");
  EXPECT_EQ(lines[1]["name"], "CoinSkin");
}

TEST_F(EventServiceTest, NothingIsRecordedWhileCollectionIsOff) {
  auto service = Service(false);
  // This event is lost for good: it is not held back and written once collection is turned on,
  // which is why only one event is logged below.
  service->LogEvent("ClickRate");
  service->SetCollectionEnabled(true);
  service->LogEvent("ClickShop");
  EXPECT_EQ(service->Flush().logged, 1u);
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_EQ(LogLines()[0]["name"], "ClickShop");
}

TEST_F(EventServiceTest, ABrokenEventIsReportedAndNotRecorded) {
  auto service = Service();
  const std::string longText(101, 'x');
  const EventParam params[] = {{"Level", std::string_view(longText)}};
  service->LogEvent("Lv_Win", params);
  // The space makes the name invalid. The call before it fails by its 101-character text and the
  // one after it by a property name that starts with a digit, so all three kinds of violation are
  // reported, in call order.
  service->LogEvent("PowerUp_fire flower");
  service->SetUserProperty("9Level", "1");
  EXPECT_EQ(service->Flush().logged, 0u);
  EXPECT_TRUE(LogLines().empty());
  ASSERT_EQ(violations_.size(), 3u);
  EXPECT_NE(violations_[0].find("'Lv_Win'"), std::string::npos) << violations_[0];
  EXPECT_NE(violations_[1].find("'PowerUp_fire flower'"), std::string::npos) << violations_[1];
  EXPECT_NE(violations_[2].find("'9Level'"), std::string::npos) << violations_[2];
}

}  // namespace
}  // namespace platform
