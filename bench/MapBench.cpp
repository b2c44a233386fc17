// Map loading: map 1 from its file (frame template plus section 0, every template it names read
// afresh), the same once its templates are cached (the loading screen preloads them), and the
// rebuild of a section on respawn. Each should stay within 5 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/app/World.h"
#include "engine/assets/AssetRoot.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Prefab.h"
#include "engine/scene/GameObject.h"
#include "engine/store/Store.h"
#include "game/core/GameManager.h"
#include "game/core/map/Map.h"
#include "game/core/map/MapAssets.h"
#include "support/AllocationCounter.h"

namespace {

// The source tree's assets (or QR_ASSETS).
const std::filesystem::path kAssets = engine::AssetRoot::Default();

/// A world reading the shipped assets, with a saved-progress folder of its own.
struct MapWorld {
  MapWorld() {
    engine::Store::SetFolder(std::filesystem::temp_directory_path() / "quimo-map-bench");
    RegisterMapAssets();
    engine::Assets::Get().SetRoot(kAssets);
    engine::Assets::Get().SetLockstep(true);
    parent = &engine::GameObject::Create("Session");
  }
  ~MapWorld() { engine::Store::Close(); }

  /// The frame of map 1 with section 0 in it, as LoadMap and StartMap build them.
  engine::GameObject* Build() {
    auto frame = engine::Assets::Get().Load<engine::Prefab>("Map/Map 1");
    auto section = engine::Assets::Get().Load<engine::Prefab>("Checkpoint/Map 1/Check Point 0");
    if (!frame || !section) return nullptr;
    engine::GameObject* map = frame->Instantiate(parent);
    if (map == nullptr || section->Instantiate(map) == nullptr) return nullptr;
    return map;
  }

  engine::World world;
  engine::GameObject* parent = nullptr;
};

void LoadMap1(benchmark::State& state, bool cold) {
  MapWorld w;
  if (w.Build() == nullptr) {
    state.SkipWithError("map 1 does not load");
    return;
  }
  w.world.StepFrames(1);
  bench::AllocationMeter allocations;
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      engine::Assets::Get().SetRoot(kAssets);  // forgets every cached template
      state.ResumeTiming();
    }
    engine::GameObject* map = w.Build();
    benchmark::DoNotOptimize(map);
    state.PauseTiming();
    if (map != nullptr) engine::GameObject::Destroy(*map);
    w.world.StepFrames(1);
    state.ResumeTiming();
  }
  allocations.Report(state);
}

void BM_LoadMap1FromFile(benchmark::State& state) { LoadMap1(state, true); }
void BM_LoadMap1Preloaded(benchmark::State& state) { LoadMap1(state, false); }

// Respawn before the first checkpoint: section 0 goes and comes back from its cached template,
// through the map's own bookkeeping, as a real respawn runs it (frames until it stands).
void BM_RebuildSectionOnRespawn(benchmark::State& state) {
  MapWorld w;
  GameManager::Instance();
  auto frame = engine::Assets::Get().Load<engine::Prefab>("Map/Map 1");
  engine::GameObject* object = frame ? frame->Instantiate(w.parent) : nullptr;
  Map* map = object != nullptr ? object->GetComponent<Map>() : nullptr;
  if (map == nullptr) {
    state.SkipWithError("map 1 does not load");
    return;
  }
  map->StartMap(1);
  const auto rebuild = [&] {
    map->LoadLastCheckPoint();
    while (map->PendingSectionCount() > 0) w.world.StepFrames(1);
  };
  for (int i = 0; i < 3; ++i) rebuild();
  bench::AllocationMeter allocations;
  for (auto _ : state) rebuild();
  allocations.Report(state);
  state.counters["sections"] = static_cast<double>(map->listCheckpointObj.size());
}

}  // namespace

BENCHMARK(BM_LoadMap1FromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadMap1Preloaded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildSectionOnRespawn)->Unit(benchmark::kMillisecond);
