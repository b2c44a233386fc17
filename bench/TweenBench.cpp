// Tween update against components that move their transforms by hand in Update, and the
// create-run-complete churn of short tweens (score pops, bumps): both must run on pooled tweens
// without touching the heap once warm.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/app/World.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "support/WorldFrames.h"
#include "support/AllocationCounter.h"
#include "support/Baseline.h"

namespace {

// The hand-written equivalent of an endless yoyo move with out-quad easing.
class HandMover : public engine::Component {
 public:
  void Update() override {
    time_ += engine::Time::deltaTime();
    float t = time_ - 2.0f * static_cast<float>(static_cast<int>(time_ / 2.0f));
    if (t > 1) t = 2 - t;
    const float e = 1 - (1 - t) * (1 - t);
    const engine::Vec3 p = transform().position();
    transform().SetPosition({engine::Mathf::LerpUnclamped(0, 5, e), p.y, p.z});
  }

 private:
  float time_ = 0;
};

void BM_TweenUpdate(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  double ours = 0;
  {
    engine::World world;
    for (int i = 0; i < count; ++i) {
      engine::Transform& t = engine::GameObject::Create("mover").transform();
      engine::Tweens::Move(t, {5, static_cast<float>(i), 0}, 1).SetLoops(-1, engine::LoopType::Yoyo);
    }
    world.StepFrames(8);
    ours = bench::TimeWorldFrames(state, world);
  }
  engine::World world;
  for (int i = 0; i < count; ++i) engine::GameObject::Create("mover").AddComponent<HandMover>();
  world.StepFrames(8);
  const double baseline = bench::SecondsPerCall(bench::BaselineCalls(state, 20000),
                                                [&] { world.Step(engine::World::kFixedDelta); });
  bench::ReportRatio(state, ours, baseline);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenUpdate)->Arg(1000);

// Each iteration starts `count` one-frame tweens with callbacks, runs the frame that completes
// them, and the next frame recycles their slots.
void BM_TweenChurn(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::World world;
  std::vector<engine::Transform*> targets;
  for (int i = 0; i < count; ++i) targets.push_back(&engine::GameObject::Create("pop").transform());
  std::uint64_t completed = 0;
  const auto churn = [&] {
    for (engine::Transform* t : targets) {
      engine::Tweens::MoveBy(*t, {0, 1, 0}, static_cast<float>(engine::World::kFixedDelta))
          .SetEase(engine::Ease::OutBack)
          .OnComplete([&completed, t] { completed += t->position().y > 0 ? 1 : 0; });
    }
    world.Step(engine::World::kFixedDelta);
  };
  for (int i = 0; i < 8; ++i) churn();
  bench::AllocationMeter allocations;
  for (auto _ : state) churn();
  allocations.Report(state);
  benchmark::DoNotOptimize(completed);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenChurn)->Arg(200);

}  // namespace
