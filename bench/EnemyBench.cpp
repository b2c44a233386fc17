// A map section at full strength: 60 mushrooms patrolling their ground and 200 spinning coins,
// with the hero standing by, while pooled effects and floating score texts come and go (one of
// each every ten frames, as kills and pick-ups would bring them). After the warm-up a frame must
// allocate nothing. The arguments are the numbers of mushrooms and coins, so the runs with one of
// them left out show each one's share of the frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/app/World.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Prefab.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/BonusScoreText.h"
#include "game/core/GameManager.h"
#include "game/core/PhysicSetting.h"
#include "game/core/SmartPool.h"
#include "game/enemies/EnemyComponents.h"
#include "game/enemies/Mushroom.h"
#include "game/player/HeroFactory.h"
#include "support/AllocationCounter.h"

namespace {

/// A floating score text as the HUD's rises: 1.5 units over 0.35 s, then its points land and it
/// goes back to the pool.
class RisingScoreText final : public BonusScoreText {
 public:
  void SetScoreCurrent(int score) override { score_ = score; }
  void OnEnable() override {
    engine::Tweens::MoveBy(transform(), {0, 1.5f, 0}, 0.35f).OnComplete([self = engine::Ref<RisingScoreText>(this)] {
      if (!self) return;
      GameManager::Instance()->SetScoreInCurrentMap(self->score_);
      SmartPool::Instance()->Despawn(self->gameObject());
    });
  }

 private:
  int score_ = 0;
};

struct Section {

  engine::World world;
  std::vector<engine::GameObject*> enemies;
  std::vector<engine::GameObject*> coins;
  std::shared_ptr<const engine::Prefab> effect;
  std::uint64_t frame = 0;
  bool ready = false;

  Section(int enemyCount, int coinCount) {
    RegisterEnemyComponents();
    engine::GameObject::Create("Physics").AddComponent<PhysicSetting>();
    GameManager& manager = *GameManager::Instance();
    manager.ResetCountersInMap(1);
    manager.textBonusScore = engine::Prefab::FromBuilder("TextBonusScore", [](engine::GameObject& root) {
      root.AddComponent<RisingScoreText>();
      return true;
    });
    Box({90, -0.5f}, {200, 1});
    if (HeroFactory::Create(nullptr, {-4, 0.5f, 0}) == nullptr) return;
    auto& assets = engine::Assets::Get();
    const auto mushroom = assets.Load<engine::Prefab>("templates/enemies/Mushroom");
    const auto coin = assets.Load<engine::Prefab>("templates/level/Coin");
    effect = assets.Load<engine::Prefab>("templates/level/EffectCoin");
    if (!mushroom || !coin || !effect) return;
    for (int i = 0; i < enemyCount; ++i) {
      // Every other one stands between walls, so both turning rules run.
      const float x = 3.0f * static_cast<float>(i);
      enemies.push_back(mushroom->Instantiate({x, 0, 0}, engine::Quat::Identity()));
      if (i % 2 == 1) Box({x + 1.3f, 1}, {0.2f, 2});
    }
    for (int i = 0; i < std::max(coinCount, 1); ++i) {
      const float x = 0.9f * static_cast<float>(i);
      coins.push_back(coin->Instantiate({x, 3.0f + static_cast<float>(i % 3), 0}, engine::Quat::Identity()));
    }
    // Without coins the effects still need places to appear at: one switched-off coin marks them.
    if (coinCount == 0) coins.front()->SetActive(false);
    ready = true;
  }
  static void Box(engine::Vec2 centre, engine::Vec2 size) {
    engine::GameObject& box = engine::GameObject::Create("Ground");
    box.SetLayer(6);
    box.transform().SetPosition({centre.x, centre.y, 0});
    box.AddComponent<engine::BoxCollider2D>().SetSize(size);
  }
  /// One frame: what kills and pick-ups spawn (an effect and a score text every ten frames).
  void Frame() {
    if (frame++ % 10 == 0) {
      const engine::Vec3 at = coins[frame % coins.size()]->transform().position();
      SmartPool::Instance()->Spawn(effect, at);
      GameManager::Instance()->SpawnScoreInMap(TypeOfBonusScore::KillEnemy, at);
    }
    world.StepFrames(1);
  }
};

void BM_SectionFrame(benchmark::State& state) {
  Section s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!s.ready) {
    state.SkipWithError("the section's templates did not load");
    return;
  }
  // Long enough for every mushroom to have turned at its bounds and walls and every pool to fill.
  for (int i = 0; i < 1200; ++i) s.Frame();
  bench::AllocationMeter allocations;
  for (auto _ : state) s.Frame();
  allocations.Report(state);
  int walking = 0;
  for (engine::GameObject* enemy : s.enemies) walking += enemy->GetComponent<Mushroom>()->IsDead() ? 0 : 1;
  state.counters["walking"] = walking;
}

}  // namespace

BENCHMARK(BM_SectionFrame)->ArgNames({"enemies", "coins"})->Args({60, 200})->Args({60, 0})->Args({0, 200})->Args({0, 0});
