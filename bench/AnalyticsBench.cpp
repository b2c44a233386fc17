// Logging one analytics event on the main thread: the limit checks, the JSON line and the hand-off
// to the service's worker, against formatting the same line into a reused text. Game code logs
// events at moments of play, so this must stay cheap and allocation-free.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/analytics/EventLine.h"
#include "platform/analytics/EventService.h"
#include "platform/analytics/MainThreadQueue.h"
#include "platform/analytics/ServiceClock.h"
#include "support/AllocationCounter.h"
#include "support/Baseline.h"

namespace {

namespace fs = std::filesystem;

void BM_AnalyticsLogEvent(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "analytics-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("cannot make a temp folder");
    return;
  }
  const fs::path folder = pattern;
  platform::ServiceClock& clock = platform::ServiceClock::System();
  const platform::EventParam params[] = {{"RewardFor", std::string_view("WatchAdsClaimGrow")},
                                         {"Level", std::string_view("12")}};
  const platform::UserProperty user[] = {{"Level", "12"}};
  {
    platform::MainThreadQueue mainThread;
    platform::EventServiceSettings settings;
    settings.stream = "analytics";
    settings.folder = folder;  // no collector: the local log only, as on a device offline at first launch
    platform::EventService service(settings, clock, mainThread);
    service.SetUserProperty("Level", "12");
    for (int i = 0; i < 1000; ++i) service.LogEvent("Ads_Reward", params);
    service.Flush();

    std::string line;
    const double baseline = bench::SecondsPerCall(bench::BaselineCalls(state, 1'000'000), [&] {
      line.clear();
      platform::AppendEventLine(line, clock.WallMillis(), "Ads_Reward", params, user);
      benchmark::DoNotOptimize(line.data());
    });

    const bench::AllocationMeter meter;
    bench::LoopTimer timer;
    timer.Start();
    for (auto _ : state) service.LogEvent("Ads_Reward", params);
    const double ours = timer.Stop(state);
    meter.Report(state);
    bench::ReportRatio(state, ours, baseline);
    service.Flush();
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}
BENCHMARK(BM_AnalyticsLogEvent);

}  // namespace
