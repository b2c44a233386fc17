// The upload path end to end: EventService on its worker thread, against the development server on
// a loopback port of this test. Time moves only by the fake clock.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "platform/analytics/EventLine.h"
#include "platform/analytics/EventQueue.h"
#include "platform/analytics/EventService.h"
#include "platform/analytics/HttpClient.h"
#include "platform/analytics/MainThreadQueue.h"
#include "platform/devserver/DevServer.h"
#include "tests/analytics/FakeServiceClock.h"
#include "tests/store/TempFolder.h"

namespace platform {
namespace {

using engine::testing_store::TempFolder;

// Fake-clock milliseconds. The tests step to one short of these values and then add the last one,
// so a timer that fires early or late by a single millisecond shows up.
constexpr std::int64_t kFlushDelay = 5000;
constexpr std::int64_t kFirstRetry = 2000;

// Each test keeps its EventService in a local variable, so the service is gone before the
// fixture's clock, main-thread queue and server are destroyed.
class UploadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = StartServer(1 << 20);
    // A fatal failure in SetUp makes gtest skip the test body, which dereferences server_ without
    // checking it.
    ASSERT_NE(server_, nullptr);
  }

  // Returns null after recording a failure, so callers have to check the result. The database file
  // is named after the body limit: a second server with another limit starts with no stored events
  // and can run beside the first.
  std::unique_ptr<devserver::DevServer> StartServer(std::size_t maxBodyBytes) {
    devserver::DevServerSettings settings;
    settings.database = folder_.File("collector-" + std::to_string(maxBodyBytes) + ".db");
    settings.maxBodyBytes = maxBodyBytes;
    auto server = std::make_unique<devserver::DevServer>(settings);
    std::string error;
    if (!server->Start(error)) {
      ADD_FAILURE() << error;
      return nullptr;
    }
    return server;
  }

  EventServiceSettings Settings(std::size_t batchSize, std::size_t maxQueued = 100) {
    EventServiceSettings settings;
    settings.stream = "analytics";
    // Every service of one test shares this folder, which is how a later one finds the events an
    // earlier run left queued.
    settings.folder = folder_.Path() / "client";
    // The address is read once, when the settings are built. Replace server_ before calling
    // Service(); a test that stops and restarts the same server relies on it coming back at this
    // address.
    settings.collectorUrl = server_->BaseUrl();
    settings.upload.batchSize = batchSize;
    settings.upload.maxQueuedEvents = maxQueued;
    settings.upload.flushDelayMillis = kFlushDelay;
    settings.upload.firstRetryMillis = kFirstRetry;
    settings.upload.maxRetryMillis = 60000;
    // A violation reported by the service fails the test, whatever else the test checks.
    settings.onViolation = [](const std::string& problem) { ADD_FAILURE() << problem; };
    return settings;
  }

  std::unique_ptr<EventService> Service(std::size_t batchSize, std::size_t maxQueued = 100) {
    return std::make_unique<EventService>(Settings(batchSize, maxQueued), clock_, mainThread_);
  }

  // Logs the half-open range [from, to), matching Levels(), so the same pair of numbers describes
  // both what was logged and what should arrive.
  static void LogLevels(EventService& service, int from, int to) {
    for (int level = from; level < to; ++level) {
      const std::string text = std::to_string(level);
      // The parameter only views text, which is destroyed at the end of this pass.
      const EventParam params[] = {{"Level", std::string_view(text)}};
      service.LogEvent("Lv_Win", params);
    }
  }

  static std::vector<std::string> Levels(int from, int to) {
    std::vector<std::string> levels;
    for (int level = from; level < to; ++level) levels.push_back(std::to_string(level));
    return levels;
  }

  /// The "Level" of every event the collector holds, in arrival order.
  std::vector<std::string> Collected(devserver::DevServer& server) {
    std::vector<std::string> levels;
    for (const auto& event : server.Database()->Events("analytics")) {
      // An event without a string "Level" throws here and fails the test, so the helper suits only
      // streams made of such events.
      levels.push_back(nlohmann::json::parse(event.json)["params"]["Level"].get<std::string>());
    }
    return levels;
  }

  // Declared first and therefore destroyed last, after the server whose database lies inside the
  // folder.
  TempFolder folder_;
  testsupport::FakeServiceClock clock_;
  MainThreadQueue mainThread_;
  std::unique_ptr<devserver::DevServer> server_;
};

TEST_F(UploadTest, FullBatchesGoAtOnceAndAPartialOneAfterTheFlushDelay) {
  auto service = Service(3);
  LogLevels(*service, 0, 7);
  // Results are read only after Flush because the work happens on another thread. Flush does not
  // push a partial batch out early: of seven events, 0-2 and 3-5 go as full batches and level 6
  // stays queued.
  EventServiceStats stats = service->Flush();
  EXPECT_EQ(stats.upload.sentBatches, 2u);
  EXPECT_EQ(stats.queued, 1u);
  EXPECT_EQ(Collected(*server_), Levels(0, 6));

  clock_.Advance(kFlushDelay - 1);
  EXPECT_EQ(service->Flush().queued, 1u);
  clock_.Advance(1);
  stats = service->Flush();
  EXPECT_EQ(stats.queued, 0u);
  EXPECT_EQ(stats.upload.sentEvents, 7u);
  EXPECT_EQ(Collected(*server_), Levels(0, 7));
  EXPECT_EQ(server_->Database()->BatchCount(), 3u);
}

TEST_F(UploadTest, RetriesWithGrowingWaitsAfterTheServerWasDownAndLosesNothing) {
  server_->Stop();
  auto service = Service(3);
  LogLevels(*service, 0, 3);
  EXPECT_EQ(service->Flush().upload.failedAttempts, 1u);

  // Attempts fall at 0, 2000 and 6000 ms, since the waits are 2000 and then 4000. The next advance
  // stops at 5999, where the failure count must still be 2.
  clock_.Advance(kFirstRetry);
  EXPECT_EQ(service->Flush().upload.failedAttempts, 2u);
  clock_.Advance(2 * kFirstRetry - 1);
  EXPECT_EQ(service->Flush().upload.failedAttempts, 2u) << "the second wait is twice the first";

  std::string error;
  ASSERT_TRUE(server_->Start(error)) << error;
  LogLevels(*service, 3, 5);
  EXPECT_EQ(service->Flush().queued, 5u) << "still waiting out the backoff";
  clock_.Advance(1);
  EventServiceStats stats = service->Flush();
  // Levels 3 and 4 do not fill a batch of three, so they may need the whole flush delay after the
  // retry has succeeded.
  clock_.Advance(kFlushDelay);
  stats = service->Flush();
  EXPECT_EQ(stats.queued, 0u);
  EXPECT_EQ(stats.upload.sentEvents, 5u);
  EXPECT_EQ(Collected(*server_), Levels(0, 5)) << "all of them, once each, in order";

  // Capturing can start this late because the service's messages wait in mainThread_ and reach the
  // log only when Drain runs.
  engine::LogCapture log;
  mainThread_.Drain();
  EXPECT_TRUE(log.Contains("upload to " + server_->BaseUrl() + "/events failed", engine::LogLevel::Warning));
  EXPECT_TRUE(log.Contains("works again", engine::LogLevel::Info));
}

TEST_F(UploadTest, ABatchResentAfterALostAnswerIsStoredOnce) {
  // A previous run sent the batch, the collector stored it, and the run ended before the answer.
  {
    std::string error;
    // This is the file the service below opens. The enclosing scope closes it again before that
    // happens.
    auto queue = EventQueue::Open(folder_.Path() / "client" / "analytics-queue.db", 100, error);
    ASSERT_NE(queue, nullptr) << error;
    std::string lines;
    for (const char* level : {"1", "2", "3"}) {
      const EventParam params[] = {{"Level", std::string_view(level)}};
      AppendEventLine(lines, clock_.WallMillis(), "Lv_Win", params, {});
    }
    std::size_t dropped = 0;
    ASSERT_TRUE(queue->Append(lines, dropped));
    EventQueue::Batch batch;
    ASSERT_TRUE(queue->NextBatch(10, batch));
    std::string body = "{\"batch\":\"" + batch.id + "\",\"stream\":\"analytics\",\"events\":[";
    for (std::size_t i = 0; i < batch.lines.size(); ++i) body += (i > 0 ? "," : "") + batch.lines[i];
    body += "]}";
    // The batch is posted but never acknowledged to the queue, so its three lines are still on
    // disk under the same id when the service starts.
    ASSERT_TRUE(HttpClient().Post(server_->BaseUrl() + "/events", body, "application/json").Ok());
  }
  auto service = Service(10);
  const EventServiceStats stats = service->Flush();
  EXPECT_EQ(stats.queued, 0u) << "the collector's answer to the repeat acknowledges it";
  EXPECT_EQ(Collected(*server_), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(server_->Database()->BatchCount(), 1u);
}

TEST_F(UploadTest, OfflineQueueKeepsTheNewestAndCountsWhatItDropped) {
  server_->Stop();
  // A batch size of 50 is above the cap of 5, so the count alone can't trigger an upload. Of
  // levels 0-7 the oldest three are dropped and 3-7 remain.
  auto service = Service(50, 5);
  LogLevels(*service, 0, 8);
  EventServiceStats stats = service->Flush();
  EXPECT_EQ(stats.queued, 5u);
  EXPECT_EQ(stats.dropped, 3u);
  EXPECT_EQ(stats.written, 8u) << "the local log keeps every event";

  std::string error;
  ASSERT_TRUE(server_->Start(error)) << error;
  clock_.Advance(kFlushDelay);
  stats = service->Flush();
  EXPECT_EQ(stats.queued, 0u);
  EXPECT_EQ(Collected(*server_), Levels(3, 8));

  engine::LogCapture log;
  mainThread_.Drain();
  EXPECT_TRUE(log.Contains("(3 in all)", engine::LogLevel::Warning));
}

TEST_F(UploadTest, EventsQueuedOfflineGoOutOnTheNextLaunch) {
  server_->Stop();
  {
    auto service = Service(50);
    LogLevels(*service, 0, 4);
  }  // the game quits while offline
  std::string error;
  ASSERT_TRUE(server_->Start(error)) << error;
  auto service = Service(50);
  // The clock has not moved and four events are far below the batch size, so only their being
  // leftovers makes them due.
  EXPECT_EQ(service->Flush().queued, 0u) << "leftovers are due at once";
  EXPECT_EQ(Collected(*server_), Levels(0, 4));
}

TEST_F(UploadTest, ABatchTheCollectorRefusesIsDeletedAndDoesNotBlockTheRest) {
  // The new server is already running when the assignment destroys the old one. This has to come
  // before Service(), which takes the address from server_.
  server_ = StartServer(700);  // room for about three events per request
  ASSERT_NE(server_, nullptr);
  auto service = Service(10);
  LogLevels(*service, 0, 10);
  EventServiceStats stats = service->Flush();
  // The whole batch of ten is given up, not split into pieces that would fit. Level 10, sent alone
  // later, is the only one stored.
  EXPECT_EQ(stats.upload.rejectedEvents, 10u);
  EXPECT_EQ(stats.queued, 0u);
  LogLevels(*service, 10, 11);
  clock_.Advance(kFlushDelay);
  stats = service->Flush();
  EXPECT_EQ(stats.upload.sentEvents, 1u);
  EXPECT_EQ(Collected(*server_), Levels(10, 11));

  engine::LogCapture log;
  mainThread_.Drain();
  EXPECT_TRUE(log.Contains("HTTP 413", engine::LogLevel::Error));
}

}  // namespace
}  // namespace platform
