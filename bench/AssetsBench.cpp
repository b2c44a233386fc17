// Instantiating a data template against building the same tree by hand in code: the template reads
// nothing at instantiation (its values were parsed at load), so the two should cost about the same.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <string>

#include "engine/app/World.h"
#include "engine/assets/ComponentFields.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DataPrefab.h"
#include "engine/scene/GameObject.h"
#include "support/AllocationCounter.h"
#include "support/Baseline.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

class BenchMover : public engine::Component {
 public:
  float speed = 1;
  Vec2 dir{1, 0};
  int hits = 0;
  bool loop = false;
  // MoverJson uses these same four names as its keys, so renaming a field means changing the JSON
  // too.
  QR_FIELDS(BenchMover, speed, dir, hits, loop)
};

class BenchLink : public engine::Component {
 public:
  // The template fills this from a path text, while BuildByHand assigns the object's address.
  engine::Ref<GameObject> target;
  QR_FIELDS(BenchLink, target)
};

constexpr int kParts = 4;
constexpr int kLeavesPerPart[kParts] = {4, 4, 4, 3};  // root + 4 parts + 15 leaves = 20 objects

// Both builders take their names from these two helpers, and the link's path "Part0/Leaf0" spells
// out their results for index 0.
std::string PartName(int part) { return "Part" + std::to_string(part); }
std::string LeafName(int leaf) { return "Leaf" + std::to_string(leaf); }

// The JSON library turns a brace list into an object only when each element is a pair starting
// with a string, so {0, 1} for dir becomes an array.
nlohmann::json MoverJson(float speed) {
  return {{"type", "BenchMover"}, {"fields", {{"speed", speed}, {"dir", {0, 1}}, {"hits", 3}, {"loop", true}}}};
}

nlohmann::json TemplateJson() {
  nlohmann::json root = {{"name", "Bench"}, {"tag", "Enemy"}, {"layer", 9}};
  root["components"] = {MoverJson(2), {{"type", "BenchLink"}, {"fields", {{"target", "Part0/Leaf0"}}}}};
  for (int part = 0; part < kParts; ++part) {
    nlohmann::json child = {{"name", PartName(part)}, {"transform", {{"position", {part, 1, 0}}}}};
    child["components"] = {MoverJson(3)};
    for (int leaf = 0; leaf < kLeavesPerPart[part]; ++leaf) {
      // The "children" key does not exist before the first push; indexing creates it as null and
      // push_back turns that into an array.
      child["children"].push_back({{"name", LeafName(leaf)},
                                   {"transform", {{"position", {0, leaf, 0}}}},
                                   {"components", {MoverJson(4)}}});
    }
    root["children"].push_back(child);
  }
  return root;
}

// Must set the same values as MoverJson, or the two trees stop being comparable. Speed tells the
// levels apart: 2 on the root, 3 on parts, 4 on leaves.
void TuneMover(BenchMover& mover, float speed) {
  mover.speed = speed;
  mover.dir = Vec2(0, 1);
  mover.hits = 3;
  mover.loop = true;
}

// The same tree as TemplateJson, the way game code would build it without a template.
GameObject* BuildByHand() {
  GameObject& root = GameObject::Create("Bench");
  // The root stays inactive until every child exists and the link is set, then the whole tree is
  // switched on at once.
  root.SetActive(false);
  root.SetTag("Enemy");
  root.SetLayer(9);
  TuneMover(root.AddComponent<BenchMover>(), 2);
  BenchLink& link = root.AddComponent<BenchLink>();
  for (int part = 0; part < kParts; ++part) {
    GameObject& child = GameObject::Create(PartName(part), &root);
    child.transform().SetLocalPosition(Vec3(static_cast<float>(part), 1, 0));
    TuneMover(child.AddComponent<BenchMover>(), 3);
    for (int leaf = 0; leaf < kLeavesPerPart[part]; ++leaf) {
      GameObject& grandchild = GameObject::Create(LeafName(leaf), &child);
      grandchild.transform().SetLocalPosition(Vec3(0, static_cast<float>(leaf), 0));
      TuneMover(grandchild.AddComponent<BenchMover>(), 4);
      // The same object that the template reaches through "Part0/Leaf0".
      if (part == 0 && leaf == 0) link.target = &grandchild;
    }
  }
  root.SetActive(true);
  return &root;
}

void BM_TemplateInstantiate20Objects(benchmark::State& state) {
  engine::World world;
  // The template refers to both component types by name, so they are registered before it is
  // parsed.
  engine::ComponentRegistry::Register<BenchMover>();
  engine::ComponentRegistry::Register<BenchLink>();
  std::string error;
  const auto prefab = engine::DataPrefab::FromJson(TemplateJson(), "bench template", error);
  // 1 root + 4 parts + (4 + 4 + 4 + 3) leaves gives 20. The check stops the run if the tree
  // changes without the benchmark's name, and the null test comes first so objectCount is never
  // called on a failed load.
  if (!prefab || prefab->objectCount() != 20) {
    state.SkipWithError(("template did not load: " + error).c_str());
    return;
  }
  // Warm-up: the scene's slots and buckets grow once.
  GameObject::DestroyImmediate(*prefab->Instantiate());
  GameObject::DestroyImmediate(*BuildByHand());

  const bench::AllocationMeter allocations;
  bench::LoopTimer timer;
  timer.Start();
  for (auto _ : state) {
    GameObject* copy = prefab->Instantiate();
    benchmark::DoNotOptimize(copy);
    // Destroying the copy in each pass keeps one tree alive at a time. The hand-built baseline
    // does the same, so the ratio compares building plus teardown on both sides.
    GameObject::DestroyImmediate(*copy);
  }
  const double ours = timer.Stop(state);
  // Reported before the baseline runs, so allocations made by BuildByHand are not counted as the
  // template's.
  allocations.Report(state);
  const double byHand = bench::SecondsPerCall(bench::BaselineCalls(state, 20000), [] {
    GameObject* copy = BuildByHand();
    benchmark::DoNotOptimize(copy);
    GameObject::DestroyImmediate(*copy);
  });
  bench::ReportRatio(state, ours, byHand);
}
BENCHMARK(BM_TemplateInstantiate20Objects);

}  // namespace
