// Pooled spawn and despawn against making and destroying the same template each time: after the
// warm-up a pooled round trip must allocate nothing.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/World.h"
#include "engine/assets/Prefab.h"
#include "engine/scene/GameObject.h"
#include "game/core/DeSpawnByTime.h"
#include "game/core/SmartPool.h"
#include "support/AllocationCounter.h"
#include "support/Baseline.h"

namespace {

class Spin : public engine::Component {
 public:
  void OnEnable() override { ++enables; }
  int enables = 0;
};

// A score-text-like template: a root with a timer and a behaviour, and one child.
std::shared_ptr<const engine::Prefab> ScoreTextTemplate() {
  return engine::Prefab::FromBuilder("TextBonus", [](engine::GameObject& root) {
    root.AddComponent<Spin>();
    root.AddComponent<DeSpawnByTime>().time = 100.0f;
    engine::GameObject::Create("label", &root).AddComponent<Spin>();
    return true;
  });
}

void BM_PoolSpawnDespawn(benchmark::State& state) {
  engine::World world;
  const std::shared_ptr<const engine::Prefab> text = ScoreTextTemplate();
  SmartPool& pools = *SmartPool::Instance();
  const engine::Vec3 at{3, 4, 0};
  for (int i = 0; i < 64; ++i) pools.Despawn(*pools.Spawn(text, at));

  bench::AllocationMeter allocations;
  bench::LoopTimer timer;
  timer.Start();
  for (auto _ : state) {
    engine::GameObject* copy = pools.Spawn(text, at);
    benchmark::DoNotOptimize(copy);
    pools.Despawn(*copy);
  }
  const double ours = timer.Stop(state);
  allocations.Report(state);

  const double baseline = bench::SecondsPerCall(bench::BaselineCalls(state, 200000), [&] {
    engine::GameObject* copy = text->Instantiate(at, engine::Quat::Identity());
    benchmark::DoNotOptimize(copy);
    engine::GameObject::DestroyImmediate(*copy);
  });
  bench::ReportRatio(state, ours, baseline);
}
BENCHMARK(BM_PoolSpawnDespawn);

}  // namespace
