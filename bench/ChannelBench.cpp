// Publishing on a game channel with listeners tied to components, against calling the same
// handlers from a plain list: what the channel's ordering and lifetime rules cost per publish.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "engine/app/World.h"
#include "engine/scene/GameObject.h"
#include "game/core/RxManager.h"
#include "support/AllocationCounter.h"
#include "support/Baseline.h"

namespace {

constexpr int kListeners = 8;

class TimeLabel : public engine::Component {
 public:
  void Awake() override {
    RxManager::CountDownTimePlayGame.Subscribe([this](int seconds) { shown += seconds; }).AddTo(*this);
  }
  long long shown = 0;
};

void BM_ChannelPublish(benchmark::State& state) {
  engine::World world;
  std::vector<TimeLabel*> labels;
  for (int i = 0; i < kListeners; ++i) labels.push_back(&engine::GameObject::Create("label").AddComponent<TimeLabel>());
  for (int i = 0; i < 16; ++i) RxManager::CountDownTimePlayGame.OnNext(i);

  bench::AllocationMeter allocations;
  bench::LoopTimer timer;
  int seconds = 500;
  timer.Start();
  for (auto _ : state) RxManager::CountDownTimePlayGame.OnNext(--seconds);
  const double ours = timer.Stop(state);
  allocations.Report(state);

  std::vector<std::function<void(const int&)>> plain;
  for (TimeLabel* label : labels) plain.emplace_back([label](int s) { label->shown += s; });
  const double baseline = bench::SecondsPerCall(bench::BaselineCalls(state, 10000000), [&] {
    --seconds;
    for (const auto& handler : plain) handler(seconds);
  });
  bench::ReportRatio(state, ours, baseline);
  benchmark::DoNotOptimize(labels.front()->shown);
}
BENCHMARK(BM_ChannelPublish);

}  // namespace
