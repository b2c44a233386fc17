// The hero's frame: his per-frame update (probe, layer, animation choice, gravity, held controls)
// while he runs back and forth and jumps. After the warm-up a frame must allocate nothing; `ratio`
// compares the whole world frame with the hero against the same world with him switched off.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "engine/app/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/GameObject.h"
#include "game/core/PhysicSetting.h"
#include "game/player/HeroFactory.h"
#include "game/player/PlayerController.h"
#include "support/AllocationCounter.h"
#include "support/Baseline.h"

namespace {

/// A floor with a wall at each end, close enough that every run ends against one (so the warm-up
/// has met every contact the loop will), and the hero on it.
struct HeroWorld {
  engine::World world;
  PlayerController* hero = nullptr;
  std::uint64_t frame = 0;

  HeroWorld() {
    engine::GameObject::Create("Physics").AddComponent<PhysicSetting>();
    Block({0, -0.5f}, {60, 1});
    Block({-6, 2}, {1, 6});
    Block({6, 2}, {1, 6});
    hero = HeroFactory::Create(nullptr, {0, 0.5f, 0});
  }
  static void Block(engine::Vec2 centre, engine::Vec2 size) {
    engine::GameObject& block = engine::GameObject::Create("Block");
    block.SetLayer(6);
    block.transform().SetPosition({centre.x, centre.y, 0});
    block.AddComponent<engine::BoxCollider2D>().SetSize(size);
  }
  /// The scripted player: runs one way for two seconds then the other, jumps every 0.75 s and
  /// holds the jump for a third of a second.
  void Play() {
    const std::uint64_t f = frame++;
    if (f % 240 == 0) hero->UpdateMovementRight();
    if (f % 240 == 120) hero->UpdateMovementLeft();
    if (f % 45 == 0) hero->UpdateJumpping();
    if (f % 45 == 20) hero->NotJumpping();
  }
};

bool WarmUp(benchmark::State& state, HeroWorld& w, bool timedByHand) {
  if (w.hero == nullptr) {
    state.SkipWithError("the hero's templates did not load");
    return false;
  }
  // Timed by hand, the world must not update the hero itself: contacts still reach him.
  if (timedByHand) w.hero->SetEnabled(false);
  for (int i = 0; i < 1200; ++i) {
    w.Play();
    if (timedByHand) w.hero->Update();
    w.world.StepFrames(1);
  }
  return true;
}

// Times only PlayerController::Update (manual time); the rest of the world frame runs untimed
// around it so the hero keeps running, jumping and landing. `allocs` counts the whole frame.
void BM_HeroUpdate(benchmark::State& state) {
  HeroWorld w;
  if (!WarmUp(state, w, true)) return;
  bench::AllocationMeter allocations;
  for (auto _ : state) {
    w.Play();
    const auto start = std::chrono::steady_clock::now();
    w.hero->Update();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    w.world.StepFrames(1);
  }
  allocations.Report(state);
}

// One whole world frame with the hero (his update, physics, animation, tweens), against the same
// world frame once he is switched off (`ratio`).
void BM_HeroWorldFrame(benchmark::State& state) {
  HeroWorld w;
  if (!WarmUp(state, w, false)) return;
  bench::AllocationMeter allocations;
  bench::LoopTimer timer;
  timer.Start();
  for (auto _ : state) {
    w.Play();
    w.world.StepFrames(1);
  }
  const double ours = timer.Stop(state);
  allocations.Report(state);

  w.hero->gameObject().SetActive(false);
  const double baseline = bench::SecondsPerCall(bench::BaselineCalls(state, 20000), [&] { w.world.StepFrames(1); });
  bench::ReportRatio(state, ours, baseline);
}

}  // namespace

BENCHMARK(BM_HeroUpdate)->UseManualTime();
BENCHMARK(BM_HeroWorldFrame);
