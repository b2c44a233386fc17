// Resuming routines that wait one frame against the same number of components doing their work in
// a plain per-frame Update: the price of writing delayed work as routines.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/app/World.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"
#include "support/WorldFrames.h"
#include "support/AllocationCounter.h"
#include "support/Baseline.h"

namespace {

std::uint64_t gTicks = 0;

// Runs its loop as a routine; the component itself is disabled so only the routine costs a frame.
class RoutineTicker : public engine::Component {
 public:
  void Start() override {
    StartCoroutine(Loop());
    SetEnabled(false);
  }

 private:
  engine::Routine Loop() {
    for (;;) {
      ++gTicks;
      co_await engine::NextFrame{};
    }
  }
};

class UpdateTicker : public engine::Component {
 public:
  void Update() override { ++gTicks; }
};

template <class Ticker>
void Populate(int count) {
  for (int i = 0; i < count; ++i) engine::GameObject::Create("ticker").AddComponent<Ticker>();
}

void BM_RoutineResume(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  double ours = 0;
  {
    engine::World world;
    Populate<RoutineTicker>(count);
    world.StepFrames(8);
    ours = bench::TimeWorldFrames(state, world);
  }
  engine::World world;
  Populate<UpdateTicker>(count);
  world.StepFrames(8);
  const double baseline =
      bench::SecondsPerCall(bench::BaselineCalls(state, 20000), [&] { world.Step(engine::World::kFixedDelta); });
  bench::ReportRatio(state, ours, baseline);
  benchmark::DoNotOptimize(gTicks);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RoutineResume)->Arg(1000);

}  // namespace
