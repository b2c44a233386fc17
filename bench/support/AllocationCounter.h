#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench {

/// Heap allocations made by this process so far (every form of global operator new).
std::uint64_t AllocationCount();

/// Counts allocations from its construction: make it after the warm-up, Report after the loop.
class AllocationMeter {
 public:
  AllocationMeter() : start_(AllocationCount()) {}
  /// Sets the counter "allocs" to the allocations per iteration of `state` since construction.
  void Report(benchmark::State& state) const {
    const double iterations = state.iterations() > 0 ? static_cast<double>(state.iterations()) : 1.0;
    state.counters["allocs"] = static_cast<double>(AllocationCount() - start_) / iterations;
  }

 private:
  std::uint64_t start_;
};

}  // namespace bench
