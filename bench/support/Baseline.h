#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace bench {

/// Wall-clock seconds of one Google Benchmark loop, so a baseline run in the same benchmark can be
/// compared with it. Start it just before `for (auto _ : state)`, Stop it right after.
class LoopTimer {
 public:
  void Start() { start_ = Clock::now(); }
  /// Seconds per iteration of `state`.
  double Stop(const benchmark::State& state) const {
    const std::chrono::duration<double> elapsed = Clock::now() - start_;
    return elapsed.count() / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  }

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point start_{};
};

/// Seconds per call of `step`, over `iterations` calls after `iterations / 10` warm-up calls.
template <class Step>
double SecondsPerCall(std::int64_t iterations, Step&& step) {
  for (std::int64_t i = 0; i < iterations / 10; ++i) step();
  const auto start = std::chrono::steady_clock::now();
  for (std::int64_t i = 0; i < iterations; ++i) step();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count() / static_cast<double>(std::max<std::int64_t>(iterations, 1));
}

/// Sets the counter "ratio": ours divided by the baseline (below 1 = faster than the baseline).
inline void ReportRatio(benchmark::State& state, double oursSeconds, double baselineSeconds) {
  state.counters["ratio"] = baselineSeconds > 0 ? oursSeconds / baselineSeconds : 0.0;
}

/// How many baseline calls to time for a loop of `iterations`: enough to be stable, never minutes.
inline std::int64_t BaselineCalls(const benchmark::State& state, std::int64_t cap) {
  return std::clamp<std::int64_t>(state.iterations(), 100, cap);
}

}  // namespace bench
