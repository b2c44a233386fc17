// Frames with the whole ad stack running (network, adapter, app-open manager, drawn views): idle
// with a banner up, and with a rewarded video on screen whose views update every frame. Neither may
// touch the heap once warm; the ratio is against the same level's frame with no ads at all.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/store/Store.h"
#include "game/core/GameManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/MaxAds.h"
#include "game/ui/ads/AdOverlay.h"
#include "platform/ads/AdNetwork.h"
#include "support/WorldFrames.h"
#include "support/AllocationCounter.h"
#include "support/Baseline.h"

namespace {

/// A store of its own, so the bench never writes into the player's profile.
class BenchProfile {
 public:
  BenchProfile()
      : folder_(std::filesystem::temp_directory_path() / ("quimo-ads-bench-" + std::to_string(::getpid()))) {
    engine::Store::Close();
    engine::Store::SetFolder(folder_);
  }
  ~BenchProfile() {
    engine::Store::Close();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

 private:
  std::filesystem::path folder_;
};

/// Something to draw and update besides the ads: a row of sprites.
void BuildLevel() {
  for (int i = 0; i < 200; ++i) {
    engine::GameObject& object = engine::GameObject::Create("Coin");
    object.transform().SetPosition({static_cast<float>(i % 20) - 10, static_cast<float>(i / 20) - 5, 0});
    object.AddComponent<engine::SpriteRenderer>();
  }
}

/// The ad stack started and loaded, with the banner up; `video` also puts a rewarded video on.
void StartAds(bool video) {
  platform::AdNetworkSettings settings;
  settings.initLatency = 0;
  settings.rewardedLength = 1e6f;  // plays for the whole measurement
  settings.bannerRefresh = 0;
  platform::AdNetwork::Current().Configure(settings);
  GameManager::Instance()->SetMap(5);
  AnalyticsManager::Instance();
  AdOverlay::Ensure();
  AdsManager::Instance();
  MaxAds::Instance();
  AppOpenAdManager::Instance();
  engine::World::Current().StepFrames(120);
  AdsManager::Instance()->ShowBannerBottom();
  if (video) AdsManager::Instance()->ShowVideoReward({}, RewardFor::Revive);
  // Warm: the first countdown texts, voices, layouts and log lines are made.
  engine::World::Current().StepFrames(240);
}

void BM_AdsFrame(benchmark::State& state) {
  const bool video = state.range(0) != 0;
  BenchProfile profile;
  double ours = 0;
  {
    engine::World world;
    BuildLevel();
    StartAds(video);
    ours = bench::TimeWorldFrames(state, world);
  }
  engine::World world;
  BuildLevel();
  world.StepFrames(8);
  const double baseline = bench::SecondsPerCall(bench::BaselineCalls(state, 20000),
                                                [&] { world.Step(engine::World::kFixedDelta); });
  bench::ReportRatio(state, ours, baseline);
}
BENCHMARK(BM_AdsFrame)->ArgName("video")->Arg(0)->Arg(1);

/// A placement asking for an interstitial that the spacing refuses: what a panel pays per request.
void BM_RefusedInterstitialRequest(benchmark::State& state) {
  BenchProfile profile;
  engine::World world;
  StartAds(false);
  AdsManager& ads = *AdsManager::Instance();
  ads.lastTimeIntertisal = static_cast<float>(engine::Time::realtimeSinceStartup());
  bench::AllocationMeter allocations;
  for (auto _ : state) ads.ShowFullBannerWin();
  allocations.Report(state);
}
BENCHMARK(BM_RefusedInterstitialRequest);

}  // namespace
