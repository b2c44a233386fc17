#pragma once
#include <benchmark/benchmark.h>

#include "engine/app/World.h"
#include "support/AllocationCounter.h"
#include "support/Baseline.h"

namespace bench {

/// Steps `world` one fixed frame per benchmark iteration, reports `allocs` per frame and returns the
/// seconds per frame, for a `ratio` against a baseline measured in the same run.
inline double TimeWorldFrames(benchmark::State& state, engine::World& world) {
  AllocationMeter allocations;
  LoopTimer timer;
  timer.Start();
  for (auto _ : state) world.Step(engine::World::kFixedDelta);
  const double seconds = timer.Stop(state);
  allocations.Report(state);
  return seconds;
}

}  // namespace bench
