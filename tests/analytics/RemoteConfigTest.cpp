/*
 * Tests fetching remote configuration from files and local HTTP servers, and the step that makes
 * fetched values visible. A fetch runs on a task thread and posts its result to the main-thread
 * queue; Deliver waits for the one and drains the other, so callbacks run only there.
 * ScriptedServer supplies answers such as errors, throttling and a reply that hangs. The rest of
 * the tests cover shared transfers, cancelling and the conversion of single values.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include "platform/analytics/MainThreadQueue.h"
#include "platform/analytics/RemoteConfig.h"
#include "platform/analytics/TaskThread.h"
#include "platform/devserver/DevServer.h"
#include "tests/analytics/FakeServiceClock.h"
#include "tests/store/TempFolder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A bare loopback server for the answers the development server never gives.
class ScriptedServer {
 public:
  explicit ScriptedServer(httplib::Server::Handler handler) {
    server_.Get("/config", [this, handler](const httplib::Request& request, httplib::Response& response) {
      // Counted before the handler runs, so a test can see that a request has arrived while its
      // handler is still blocked.
      ++requests;
      handler(request, response);
    });
    // The system picks a free port, so tests running side by side do not collide. The port is
    // known before listening starts.
    port_ = server_.bind_to_any_port("127.0.0.1");
    // Listening blocks, so it gets a thread of its own. The constructor returns only once the
    // server runs, so neither a request nor the stop in the destructor can come too early.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~ScriptedServer() {
    // Must come before the join: the thread stays in its listening call until the server is
    // stopped.
    server_.stop();
    thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config"; }
  std::atomic<int> requests{0};

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

class RemoteConfigTest : public ::testing::Test {
 protected:
  RemoteConfig& Config(const std::string& address) {
    // Replaces any earlier RemoteConfig, so each call starts without fetched values or throttling,
    // and a reference from an earlier call is no longer valid.
    config_.emplace(RemoteConfigSettings{address, {}}, clock_, mainThread_, tasks_);
    return *config_;
  }
  // Lets the transfer end and delivers what it posted, as the next frames would.
  void Deliver() {
    // One round may not be enough: a callback run by Drain can start new work or post again, and
    // the next round picks that up.
    for (int i = 0; i < 4; ++i) {
      tasks_.WaitIdle();
      mainThread_.Drain();
    }
  }
  std::optional<FetchOutcome> FetchNow(RemoteConfig& config) {
    // Stays empty until the callback runs, which tells a missing completion apart from every real
    // outcome.
    std::optional<FetchOutcome> outcome;
    config.Fetch(0, [&](FetchOutcome result) { outcome = result; });
    EXPECT_FALSE(outcome) << "completions never run inside the call";
    Deliver();
    return outcome;
  }
  fs::path WriteFile(const std::string& name, const std::string& text) {
    // The stream is a temporary that closes at the end of this statement, so the text is on file
    // before the path is handed out.
    std::ofstream(folder_.File(name)) << text;
    return folder_.File(name);
  }

  engine::testing_store::TempFolder folder_;
  testsupport::FakeServiceClock clock_;
  MainThreadQueue mainThread_;
  TaskThread tasks_;
  // Declared last and so destroyed first, while the clock, the queue and the task thread it was
  // given still exist.
  std::optional<RemoteConfig> config_;
};

TEST_F(RemoteConfigTest, LocalFileAndHttpAddressesBothServeTheObject) {
  const fs::path file = WriteFile("config.json", R"({"MIN_LEVEL_NOT_BANNER": 5, "LEVEL_RATE": ",6,"})");
  devserver::DevServerSettings settings;
  settings.configFile = file;
  settings.database = folder_.File("collector.db");
  devserver::DevServer server(settings);
  std::string error;
  ASSERT_TRUE(server.Start(error)) << error;

  // The same file is reached in three ways: as a plain path, as a file address and through the
  // development server. All three must give the same result.
  for (const std::string& address :
       {file.string(), "file://" + file.string(), server.BaseUrl() + "/config"}) {
    RemoteConfig& config = Config(address);
    EXPECT_EQ(FetchNow(config), FetchOutcome::Completed) << address;
    EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Success) << address;
    // The fake clock has not moved, so the fetch time can be compared exactly.
    EXPECT_EQ(config.Info().fetchTimeMillis, clock_.WallMillis());
    EXPECT_TRUE(config.AllValues().empty()) << "fetched values wait for Activate";
    bool activated = false;
    config.Activate([&](bool result) { activated = result; });
    Deliver();
    EXPECT_TRUE(activated);
    EXPECT_EQ(config.AllValues().at("MIN_LEVEL_NOT_BANNER").AsInteger(), 5);
    EXPECT_EQ(config.AllValues().at("LEVEL_RATE").AsText(), ",6,");
  }
}

struct FailureCase {
  const char* label;
  std::string fileText;  // written to bad.json when not empty
  std::string address;   // "<file>" stands for bad.json
  const char* errorPiece;
};

class RemoteConfigFailure : public RemoteConfigTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RemoteConfigFailure, EndsFaultedWithTheReason) {
  const FailureCase& failure = GetParam();
  std::string address = failure.address;
  // The path is known only once the fixture has its folder, so the table holds a placeholder. An
  // empty text leaves missing.json unwritten, which makes the MissingFile case; otherwise the text
  // goes into bad.json.
  if (address == "<file>")
    address =
        (failure.fileText.empty() ? folder_.File("missing.json") : WriteFile("bad.json", failure.fileText))
            .string();
  RemoteConfig& config = Config(address);
  EXPECT_EQ(FetchNow(config), FetchOutcome::Faulted);
  const RemoteConfigInfo info = config.Info();
  EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure);
  EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::Error);
  EXPECT_NE(info.lastError.find(failure.errorPiece), std::string::npos) << info.lastError;
  // A failed fetch does not count as a fetch time, so the field keeps its starting value of 0.
  EXPECT_EQ(info.fetchTimeMillis, 0);
}

// The last case asks a loopback port where no server is expected to listen, and its message must
// name the host that did not answer.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteConfigFailure,
    ::testing::Values(FailureCase{"MissingFile", "", "<file>", "cannot read"},
                      FailureCase{"NotJson", "MIN_LEVEL_NOT_BANNER=5", "<file>", "not a JSON object"},
                      FailureCase{"NotAnObject", "[5]", "<file>", "not a JSON object"},
                      FailureCase{"NoAddress", "", "", "no remote configuration address"},
                      FailureCase{"NobodyListening", "", "http://127.0.0.1:1/config", "127.0.0.1"}),
    [](const auto& test) { return std::string(test.param.label); });

TEST_F(RemoteConfigTest, HttpErrorStatusIsAFailure) {
  ScriptedServer server([](const httplib::Request&, httplib::Response& response) { response.status = 503; });
  RemoteConfig& config = Config(server.Url());
  EXPECT_EQ(FetchNow(config), FetchOutcome::Faulted);
  EXPECT_NE(config.Info().lastError.find("HTTP 503"), std::string::npos);
}

TEST_F(RemoteConfigTest, TooManyRequestsThrottlesUntilTheNamedTime) {
  ScriptedServer server([](const httplib::Request&, httplib::Response& response) {
    response.status = 429;
    response.set_header("Retry-After", "120");
  });
  RemoteConfig& config = Config(server.Url());
  EXPECT_EQ(FetchNow(config), FetchOutcome::Faulted);
  EXPECT_EQ(config.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
  // Retry-After counts seconds and the clock milliseconds: 120 becomes 120000 added to the current
  // time.
  EXPECT_EQ(config.Info().throttledEndTimeMillis, clock_.WallMillis() + 120000);

  // One millisecond before the end the fetch still fails without a request. One more reaches the
  // end time exactly, and the server is asked again, so the end itself is no longer throttled.
  clock_.Advance(119999);
  EXPECT_EQ(FetchNow(config), FetchOutcome::Faulted);
  EXPECT_EQ(server.requests, 1) << "a throttled fetch does not ask the server";
  clock_.Advance(1);
  EXPECT_EQ(FetchNow(config), FetchOutcome::Faulted);
  EXPECT_EQ(server.requests, 2);
}

TEST_F(RemoteConfigTest, FetchAndFetchAndActivateShareOneTransfer) {
  ScriptedServer server([](const httplib::Request&, httplib::Response& response) {
    response.set_content(R"({"COIN_SHOT": 7})", "application/json");
  });
  RemoteConfig& config = Config(server.Url());
  // The server sends only COIN_SHOT. After activation its 7 covers the default 10, while
  // TIME_FREE_SPIN keeps its default of 12.
  config.SetDefaults({{"COIN_SHOT", RemoteValue(10)}, {"TIME_FREE_SPIN", RemoteValue(12)}}, [] {});
  std::optional<FetchOutcome> fetched;
  std::optional<bool> activated;
  config.Fetch(0, [&](FetchOutcome outcome) {
    fetched = outcome;
    // Looks at the status from inside the first callback: the second fetch must not still show as
    // pending, since one transfer ends both.
    EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Success) << "both fetches are over";
  });
  config.FetchAndActivate([&](FetchOutcome outcome, bool result) {
    EXPECT_EQ(outcome, FetchOutcome::Completed);
    activated = result;
  });
  EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Pending);
  EXPECT_EQ(config.AllValues().at("COIN_SHOT").AsInteger(), 10) << "defaults until activation";
  Deliver();
  EXPECT_EQ(fetched, FetchOutcome::Completed);
  EXPECT_EQ(activated, true);
  EXPECT_EQ(server.requests, 1);
  EXPECT_EQ(config.AllValues().at("COIN_SHOT").AsInteger(), 7);
  EXPECT_EQ(config.AllValues().at("TIME_FREE_SPIN").AsInteger(), 12) << "defaults stay under fetched values";

  // Starts as true, so the check below fails if the callback never runs.
  bool activatedAgain = true;
  config.Activate([&](bool result) { activatedAgain = result; });
  Deliver();
  EXPECT_FALSE(activatedAgain) << "nothing new to activate";
  EXPECT_EQ(config.AllValues().at("COIN_SHOT").AsInteger(), 7);
}

TEST_F(RemoteConfigTest, CancelEndsARunningTransferAsCanceled) {
  std::promise<void> release;
  // The handler is copied into the server, which a plain future would not allow; a shared one can
  // be copied.
  std::shared_future<void> released = release.get_future().share();
  ScriptedServer server([released](const httplib::Request&, httplib::Response& response) {
    released.wait();
    response.set_content("{}", "application/json");
  });
  RemoteConfig& config = Config(server.Url());
  std::optional<FetchOutcome> outcome;
  config.Fetch(0, [&](FetchOutcome result) { outcome = result; });
  while (server.requests == 0) std::this_thread::yield();
  config.Cancel();
  // The server is still holding its answer here, so this returns only if Cancel ends the transfer
  // without waiting for the reply.
  Deliver();
  // Frees the handler before the server is destroyed; its thread could not be joined while the
  // handler waits.
  release.set_value();
  EXPECT_EQ(outcome, FetchOutcome::Canceled);
}

struct ValueCase {
  const char* label;
  const char* json;
  // Empty means that the value must refuse this conversion, so each case states the outcome of
  // both.
  std::optional<std::int64_t> integer;
  std::optional<std::string> text;
};

class RemoteValueKinds : public ::testing::TestWithParam<ValueCase> {};

TEST_P(RemoteValueKinds, ConvertOnlyWhatIsExactlyOfTheKind) {
  const RemoteValue value(nlohmann::json::parse(GetParam().json));
  EXPECT_EQ(value.AsInteger(), GetParam().integer);
  EXPECT_EQ(value.AsText(), GetParam().text);
}

// Nothing is converted between kinds: 5.0 is a real number even though it is whole, and "5" is
// text. AboveInt64 is one more than the largest signed 64-bit integer; the parser can hold it as
// unsigned, but a plain cast would turn it negative, so it must give no integer.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteValueKinds,
    ::testing::Values(ValueCase{"Whole", "5", 5, std::nullopt}, ValueCase{"Negative", "-3", -3, std::nullopt},
                      ValueCase{"Fraction", "5.5", std::nullopt, std::nullopt},
                      ValueCase{"WholeLookingReal", "5.0", std::nullopt, std::nullopt},
                      ValueCase{"DigitsAsText", "\"5\"", std::nullopt, "5"},
                      ValueCase{"Boolean", "true", std::nullopt, std::nullopt},
                      ValueCase{"Null", "null", std::nullopt, std::nullopt},
                      ValueCase{"AboveInt64", "9223372036854775808", std::nullopt, std::nullopt},
                      ValueCase{"Int64Max", "9223372036854775807", INT64_MAX, std::nullopt}),
    [](const auto& test) { return std::string(test.param.label); });

}  // namespace
}  // namespace platform
