// Frames of the game's interface on the null backend, built as the game builds it. The HUD in play:
// the time label changes every second, the score label every few frames, a star flies in now and
// then; measured against frames of the same interface with nothing changing (the HUD's own cost).
// Opening and closing the pause panel over the HUD. A steady frame must not touch the heap.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/Display.h"
#include "engine/app/World.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "game/core/GameManager.h"
#include "game/core/RxManager.h"
#include "game/ui/GamePlayPanel.h"
#include "game/ui/GameUi.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiServices.h"
#include "support/AllocationCounter.h"
#include "support/Baseline.h"

namespace {

/// No ads, analytics or sound behind the panels: only the interface's own work is measured.
class QuietServices final : public UiServices {
 public:
  void ShowVideoReward(Action, RewardFor) override {}
  void ShowBannerBottom(engine::RectTransform*) override {}
  void HideBanner() override {}
  void SetNoBanner(engine::RectTransform*) override {}
  void ShowFullBannerWin() override {}
  void ShowFullBannerLimitTime(float) override {}
  void SetLoadingShowing(bool) override {}
  void LogPlayerDie(int, int) override {}
  void LogLevelFail(int, int) override {}
  void LogLevelSkip(int) override {}
  void PlayMusicMain() override {}
  void PlayMusicGamePlay() override {}
  void TransitionToSnapshot(std::string_view, float) override {}
};

struct Hud {
  explicit Hud(QuietServices& services) {
    engine::Display::Current().SetSize(1280, 720);
    engine::RenderSystem::Current().UseDevice(std::make_unique<engine::NullRenderDevice>());
    UiServices::Install(&services);
    GameManager::Instance()->SetMap(2);  // a returning player: no map loads on its own
    panels = &BuildGameUi(engine::World::Current());
    world().StepFrames(200);  // the loading screen ends in the main menu
    panels->SetActiveMainPanel(false);
    panels->SetActiveGameplayPanel(true);
    world().StepFrames(8);
  }
  static engine::World& world() { return engine::World::Current(); }
  /// One frame of play; `changing` moves the time, the score and the stars as a map does.
  void Frame(bool changing) {
    if (changing) {
      ++frame;
      if (frame % 60 == 0) RxManager::CountDownTimePlayGame.OnNext(500 - (frame / 60) % 500);
      if (frame % 6 == 0) GameManager::Instance()->SetScoreInCurrentMap(100);
      if (frame % 180 == 0) RxManager::CollectStarInGame.OnNext(1 + (frame / 180) % 3);
    }
    world().Step(engine::World::kFixedDelta);
  }
  UIManager* panels = nullptr;
  long frame = 0;
};

void BM_HudFrame(benchmark::State& state) {
  engine::World world;
  QuietServices services;
  Hud hud(services);
  for (int i = 0; i < 400; ++i) hud.Frame(true);  // every label has had its texts once
  const double baseline = bench::SecondsPerCall(bench::BaselineCalls(state, 2000), [&] { hud.Frame(false); });
  bench::AllocationMeter allocations;
  bench::LoopTimer timer;
  timer.Start();
  for (auto _ : state) hud.Frame(true);
  const double ours = timer.Stop(state);
  allocations.Report(state);
  bench::ReportRatio(state, ours, baseline);
}
BENCHMARK(BM_HudFrame);

void BM_PauseOpenAndClose(benchmark::State& state) {
  engine::World world;
  QuietServices services;
  Hud hud(services);
  const auto toggle = [&] {
    hud.panels->SetActivePausePanel(true);
    hud.Frame(false);
    hud.panels->SetActivePausePanel(false);
    hud.Frame(false);
  };
  for (int i = 0; i < 20; ++i) toggle();
  const double baseline = bench::SecondsPerCall(bench::BaselineCalls(state, 1000), [&] {
    hud.Frame(false);
    hud.Frame(false);
  });
  bench::AllocationMeter allocations;
  bench::LoopTimer timer;
  timer.Start();
  for (auto _ : state) toggle();
  const double ours = timer.Stop(state);
  allocations.Report(state);
  bench::ReportRatio(state, ours, baseline);
}
BENCHMARK(BM_PauseOpenAndClose);

}  // namespace
