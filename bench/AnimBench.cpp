// Skeletal animation for a screenful of characters: 100 heroes advanced and posed every frame,
// through the animation state and the view components, against a bare loop that samples the same
// animations straight into the same skeletons. Both must run without touching the heap.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/app/World.h"
#include "engine/scene/GameObject.h"
#include "support/AllocationCounter.h"
#include "support/Baseline.h"

namespace {

constexpr int kSkeletons = 100;
const char* const kMoves[] = {"run", "idle_mainMenu", "jump_down2", "swim_run"};
const char* const kSkins[] = {"zepani", "ninja", "pirate", "knight", "astronaut"};

std::shared_ptr<const engine::SkeletonData> HeroData(benchmark::State& state) {
  auto data = engine::SkeletonData::Load("Skin/Quimo 0/quimo_SkeletonData");
  if (!data) state.SkipWithError("the hero's data set is missing (build the anim_assets target)");
  return data;
}

/// 100 heroes on the world clock, every third one with the star-power colour overlay on track 1.
std::vector<engine::SkeletonAnimation*> MakeHeroes(const std::shared_ptr<const engine::SkeletonData>& data) {
  std::vector<engine::SkeletonAnimation*> heroes;
  for (int i = 0; i < kSkeletons; ++i) {
    engine::GameObject& object = engine::GameObject::Create("hero");
    object.SetActive(false);
    auto& view = object.AddComponent<engine::SkeletonAnimation>();
    view.skeletonDataAsset = data;
    view.initialSkinName = kSkins[i % 5];
    view.startingAnimation = kMoves[i % 4];
    object.transform().SetPosition({static_cast<float>(i % 20), static_cast<float>(i / 20), 0});
    object.SetActive(true);
    if (i % 3 == 0) view.state()->SetAnimation(1, "invulnerable", true);
    heroes.push_back(&view);
  }
  return heroes;
}

/// The same poses without a state machine: each skeleton's animation sampled at its time, then
/// the bone matrices and quads.
double BareLoopSeconds(benchmark::State& state, const std::shared_ptr<const engine::SkeletonData>& data) {
  std::vector<engine::Skeleton> skeletons;
  std::vector<const engine::Animation*> moves;
  std::vector<std::vector<engine::PosedQuad>> quads(kSkeletons);
  const engine::Animation* overlay = data->FindAnimation("invulnerable");
  for (int i = 0; i < kSkeletons; ++i) {
    skeletons.emplace_back(data).SetSkin(kSkins[i % 5]);
    moves.push_back(data->FindAnimation(kMoves[i % 4]));
    quads[i].reserve(data->slots().size());
  }
  float time = 0;
  return bench::SecondsPerCall(bench::BaselineCalls(state, 20000), [&] {
    time += static_cast<float>(engine::World::kFixedDelta);
    for (int i = 0; i < kSkeletons; ++i) {
      const engine::Animation& move = *moves[i];
      move.Apply(skeletons[i], std::fmod(time, move.duration()), 1, nullptr);
      if (i % 3 == 0) overlay->Apply(skeletons[i], std::fmod(time, overlay->duration()), 1, nullptr);
      skeletons[i].UpdateWorldTransform();
      skeletons[i].PoseQuads(quads[i]);
    }
    benchmark::DoNotOptimize(quads.data());
  });
}

void BM_AnimPose100(benchmark::State& state) {
  double ours = 0;
  std::shared_ptr<const engine::SkeletonData> data;
  {
    engine::World world;
    data = HeroData(state);
    if (!data) return;
    MakeHeroes(data);
    world.StepFrames(60);
    const bench::AllocationMeter allocations;
    bench::LoopTimer timer;
    timer.Start();
    for (auto _ : state) world.Step(engine::World::kFixedDelta);
    ours = timer.Stop(state);
    allocations.Report(state);
  }
  bench::ReportRatio(state, ours, BareLoopSeconds(state, data));
  state.SetItemsProcessed(state.iterations() * kSkeletons);
}
BENCHMARK(BM_AnimPose100);

// Game code switches animations all the time (landing, jumping, overlays fading out): every frame
// each hero gets a new body animation with a short mix and a queued follow-up, and the overlay
// track is faded out. Entries come from each state's pool, so this too stays off the heap.
void BM_AnimSwitch100(benchmark::State& state) {
  engine::World world;
  const auto data = HeroData(state);
  if (!data) return;
  const std::vector<engine::SkeletonAnimation*> heroes = MakeHeroes(data);
  int frame = 0;
  int completions = 0;
  const auto step = [&] {
    ++frame;
    for (engine::SkeletonAnimation* hero : heroes) {
      engine::AnimationState& s = *hero->state();
      engine::TrackEntry* entry = s.SetAnimation(0, frame % 2 == 0 ? "jump_up" : "jump_down", false);
      entry->SetMixDuration(0.1f);
      entry->OnComplete([&completions] { ++completions; });
      s.AddAnimation(0, "idle_mainMenu", true);
      if (frame % 2 == 0) {
        s.SetAnimation(1, "default", false);
      } else {
        s.SetEmptyAnimation(1, 0.1f);
      }
    }
    world.Step(engine::World::kFixedDelta);
  };
  for (int i = 0; i < 60; ++i) step();
  const bench::AllocationMeter allocations;
  for (auto _ : state) step();
  allocations.Report(state);
  benchmark::DoNotOptimize(completions);
  state.SetItemsProcessed(state.iterations() * kSkeletons);
}
BENCHMARK(BM_AnimSwitch100);

}  // namespace
