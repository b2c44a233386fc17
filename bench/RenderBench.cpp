// One rendered frame on the null backend: refresh, sort and cull the draw list, test visibility
// against the gameplay camera, submit what is seen. Measured against a plain std::sort of the same
// draw list in the same run (the cost a renderer that re-sorts from scratch each frame would pay
// for the sort alone). A steady frame must not touch the heap.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/app/Display.h"
#include "engine/app/World.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Label.h"
#include "engine/gui/RectTransform.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/GameObject.h"
#include "support/AllocationCounter.h"
#include "support/Baseline.h"

namespace {

const char* const kLayers[] = {"Default", "Player", "Die", "Tutorial"};

struct Key {
  int rank;
  int order;
  float z;
  std::uint64_t sequence;
  const engine::SpriteRenderer* renderer;
};

// A level-sized scene: `count` sprites over 3 screens of width (a third in view), on four layers
// with a few orders, from the given atlases in turn.
std::vector<engine::SpriteRenderer*> BuildScene(int count, const std::vector<const char*>& atlases) {
  engine::Display::Current().SetSize(1280, 720);
  engine::RenderSystem::Current().UseDevice(std::make_unique<engine::NullRenderDevice>());
  engine::GameObject& camera = engine::GameObject::Create("Main Camera");
  camera.SetTag("MainCamera");
  camera.transform().SetPosition({0, 0, -10});
  camera.AddComponent<engine::Camera>();
  const char* const names[] = {"coin", "btn_jump"};
  std::vector<engine::SpriteRenderer*> sprites;
  for (int i = 0; i < count; ++i) {
    engine::GameObject& object = engine::GameObject::Create("sprite");
    object.transform().SetPosition({static_cast<float>(i % 53) - 26.5f, static_cast<float>(i % 11) - 5.0f, 0});
    auto& r = object.AddComponent<engine::SpriteRenderer>();
    const std::size_t atlas = static_cast<std::size_t>(i) % atlases.size();
    r.sprite = engine::AtlasLibrary::Current().FindSprite(atlases[atlas], names[atlas]);
    r.SetSortingLayerName(kLayers[i % 4]);
    r.SetSortingOrder(i % 7);
    sprites.push_back(&r);
  }
  return sprites;
}

double BaselineSort(benchmark::State& state, const std::vector<engine::SpriteRenderer*>& sprites) {
  std::vector<Key> keys;
  keys.reserve(sprites.size());
  const auto step = [&] {
    keys.clear();
    std::uint64_t sequence = 0;
    for (engine::SpriteRenderer* r : sprites) {
      keys.push_back({r->sortingLayerRank(), r->sortingOrder(), r->transform().position().z, sequence++, r});
    }
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
      return std::tie(a.rank, a.order, b.z, a.sequence) < std::tie(b.rank, b.order, a.z, b.sequence);
    });
    benchmark::DoNotOptimize(keys.data());
  };
  return bench::SecondsPerCall(bench::BaselineCalls(state, 20000), step);
}

void RunFrames(benchmark::State& state, int count, const std::vector<const char*>& atlases) {
  engine::World world;
  const auto sprites = BuildScene(count, atlases);
  engine::RenderSystem& render = engine::RenderSystem::Current();
  for (int i = 0; i < 8; ++i) render.RenderFrame();
  bench::AllocationMeter allocations;
  bench::LoopTimer timer;
  timer.Start();
  for (auto _ : state) render.RenderFrame();
  const double ours = timer.Stop(state);
  allocations.Report(state);
  bench::ReportRatio(state, ours, BaselineSort(state, sprites));
  state.counters["drawn"] = render.lastFrame().drawn;
  state.counters["textureSwitches"] = render.lastFrame().textureSwitches;
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_RenderFrame(benchmark::State& state) { RunFrames(state, static_cast<int>(state.range(0)), {"world"}); }
BENCHMARK(BM_RenderFrame)->Arg(1000);

// Two atlases interleaved: the texture switches a frame costs once sorting groups ties by texture.
void BM_RenderFrameTwoAtlases(benchmark::State& state) {
  RunFrames(state, static_cast<int>(state.range(0)), {"world", "ui"});
}
BENCHMARK(BM_RenderFrameTwoAtlases)->Arg(2000);

// Texts that do not change (a HUD, floating scores) must cost no rasterising and no heap.
void BM_UnchangedTextFrame(benchmark::State& state) {
  engine::World world;
  BuildScene(0, {"world"});
  for (int i = 0; i < 100; ++i) {
    engine::GameObject& object = engine::GameObject::Create("score");
    object.transform().SetPosition({static_cast<float>(i % 17) - 8.0f, static_cast<float>(i % 9) - 4.0f, 0});
    auto& text = object.AddComponent<engine::TextRenderer>();
    text.text = "+" + std::to_string(100 * (i + 1));
    text.SetSortingLayerName("Die");
  }
  engine::GameObject& canvasObject = engine::GameObject::Create("Canvas");
  canvasObject.AddComponent<engine::Canvas>();
  for (int i = 0; i < 50; ++i) {
    engine::GameObject& object = engine::GameObject::Create("label", &canvasObject);
    object.AddComponent<engine::RectTransform>().SetAnchoredPosition({static_cast<float>(i * 20 - 500), 0});
    object.AddComponent<engine::Label>().text = "Score\n" + std::to_string(i * 1000);
  }
  engine::RenderSystem& render = engine::RenderSystem::Current();
  for (int i = 0; i < 8; ++i) world.Step(engine::World::kFixedDelta);
  bench::AllocationMeter allocations;
  for (auto _ : state) world.Step(engine::World::kFixedDelta);
  allocations.Report(state);
  state.counters["drawn"] = render.lastFrame().drawCalls;
}
BENCHMARK(BM_UnchangedTextFrame);

// A HUD label counting up every frame (a timer, a score), against the same label left unchanged in
// the same run: once its glyphs are known, a new text must cost about what a compare costs and touch
// no heap.
void BM_ChangingLabelFrame(benchmark::State& state) {
  engine::World world;
  BuildScene(0, {"world"});
  engine::GameObject& canvasObject = engine::GameObject::Create("Canvas");
  canvasObject.AddComponent<engine::Canvas>();
  engine::GameObject& object = engine::GameObject::Create("time", &canvasObject);
  object.AddComponent<engine::RectTransform>().SetSizeDelta({300, 80});
  auto& label = object.AddComponent<engine::Label>();
  label.fontSize = 32;
  engine::RenderSystem& render = engine::RenderSystem::Current();
  label.text = "TIME\n0123456789";  // every digit once, as any HUD shows them sooner or later
  for (int i = 0; i < 8; ++i) render.RenderFrame();
  char digits[16];
  std::uint32_t count = 100000;
  const auto show = [&](std::uint32_t value) {
    char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    label.text.replace(5, std::string::npos, digits, static_cast<std::size_t>(end - digits));
  };
  bench::AllocationMeter allocations;
  bench::LoopTimer timer;
  timer.Start();
  for (auto _ : state) {
    show(++count);
    render.RenderFrame();
  }
  const double ours = timer.Stop(state);
  allocations.Report(state);
  show(424242);
  render.RenderFrame();
  const double unchanged =
      bench::SecondsPerCall(bench::BaselineCalls(state, 20000), [&] { render.RenderFrame(); });
  bench::ReportRatio(state, ours, unchanged);
  state.counters["drawn"] = render.lastFrame().drawCalls;
}
BENCHMARK(BM_ChangingLabelFrame);

// A touch on a control: press, release and click listeners (the usual sound, state and action
// handlers, too big to sit inside std::function) run without touching the heap.
void BM_ButtonTouch(benchmark::State& state) {
  engine::World world;
  engine::GameObject& object = engine::GameObject::Create("Jump");
  auto& button = object.AddComponent<engine::Button>();
  std::uint64_t calls[4] = {};
  const std::string owner = "a listener's captured state, longer than fits inside std::function";
  for (int i = 0; i < 3; ++i) {
    button.AddPressListener([&calls, owner] { calls[0] += owner.size(); });
    button.AddReleaseListener([&calls, owner] { calls[1] += owner.size(); });
    button.AddClickListener([&calls, owner] { calls[2] += owner.size(); });
  }
  button.PointerDown();
  button.PointerUp(true);
  bench::AllocationMeter allocations;
  for (auto _ : state) {
    button.PointerDown();
    button.PointerUp(true);
    benchmark::DoNotOptimize(calls);
  }
  allocations.Report(state);
}
BENCHMARK(BM_ButtonTouch);

}  // namespace
