/*
 * Sets up and drives the small level that the block and collectible tests share. SetUp builds the
 * session, the sound recorder, the floor and the hero in that order and ends with the hero at
 * rest, so a test starts from a settled state. The helpers then place objects, move the hero and
 * count published sounds.
 */
#include "tests/blocks/LevelWorld.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/assets/Prefab.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/BonusScoreText.h"
#include "game/core/PhysicSetting.h"
#include "game/core/RxManager.h"
#include "game/core/SmartPool.h"
#include "game/enemies/EnemyComponents.h"
#include "game/player/HeroFactory.h"

namespace {

/// A floating score text whose points land the moment it is told them (the real one rises first).
class InstantScoreText final : public BonusScoreText {
 public:
  // Despawning comes last because it hands this component's own object back to the pool.
  void SetScoreCurrent(int score) override {
    ++LevelWorld::scoreTexts;
    GameManager::Instance()->SetScoreInCurrentMap(score);
    SmartPool::Instance()->Despawn(gameObject());
  }
};

}  // namespace

int LevelWorld::scoreTexts = 0;

void LevelWorld::SetUp() {
  WorldTest::SetUp();
  BeforeScene();
  RegisterEnemyComponents();
  // The counter is static and would otherwise carry over from the test before.
  scoreTexts = 0;
  engine::GameObject::Create("Physics").AddComponent<PhysicSetting>();
  GameManager& session = *GameManager::Instance();
  session.ResetCountersInMap(1);
  session.textBonusScore = engine::Prefab::FromBuilder("TextBonusScore", [](engine::GameObject& root) {
    root.AddComponent<InstantScoreText>();
    return true;
  });
  soundSubscription_ = RxManager::playAudioE.Subscribe([this](const engine::AudioClip* clip) { sounds_.push_back(clip); });
  // Centre -0.5 with height 1 puts the top at y = 0. The floor has to exist before Land() below,
  // or the hero would fall.
  AddBox("Floor", {0, -0.5f}, {400, 1});
  hero_ = HeroFactory::Create(nullptr, {0, kStandHeight, 0});
  ASSERT_NE(hero_, nullptr);
  Land();
}

void LevelWorld::TearDown() {
  // The handler captures this, so it is disconnected before the world is taken down and nothing is
  // recorded during the teardown.
  soundSubscription_ = engine::Subscription();
  WorldTest::TearDown();
}

engine::GameObject& LevelWorld::Place(const char* path, engine::Vec2 at, const nlohmann::json& overrides) {
  const auto prefab = engine::Assets::Get().Load<engine::Prefab>(path);
  EXPECT_NE(prefab, nullptr) << path;
  // Without overrides the json argument is null, and the template is copied as it stands.
  engine::GameObject* copy = overrides.is_null()
                                 ? prefab->Instantiate({at.x, at.y, 0}, engine::Quat::Identity())
                                 : prefab->Instantiate({at.x, at.y, 0}, engine::Quat::Identity(), nullptr, overrides);
  EXPECT_NE(copy, nullptr) << path;
  return *copy;
}

engine::GameObject& LevelWorld::AddBox(const char* name, engine::Vec2 centre, engine::Vec2 size, int layer) {
  engine::GameObject& box = engine::GameObject::Create(name);
  box.SetLayer(layer);
  box.transform().SetPosition({centre.x, centre.y, 0});
  box.AddComponent<engine::BoxCollider2D>().SetSize(size);
  return box;
}

void LevelWorld::PlaceHero(engine::Vec2 position, engine::Vec2 velocity) {
  hero_->transform().SetPosition({position.x, position.y, 0});
  // The velocity is always overwritten, so leftover speed from a walk or fall does not carry into
  // the new place.
  heroBody().SetVelocity(velocity);
}

void LevelWorld::Land() {
  Frames(2);  // the ground probe still remembers where the hero was before he was moved
  // Both conditions are needed: the ground flag alone may be set while he still moves, and the
  // speed alone is zero at the top of a jump. Running out of frames is not reported, so callers
  // check the position.
  for (int i = 0; i < 120 && !(hero_->isGround && heroBody().velocity().y == 0); ++i) Frames(1);
}

void LevelWorld::MakeBig() {
  hero_->powerup->growUp = true;
  hero_->transform().SetLocalScale(hero_->scale);
}

int LevelWorld::Played(const char* path) const {
  const auto clip = engine::AudioClip::Load(path);
  EXPECT_NE(clip, nullptr) << path;
  // Clips are matched by address, which relies on Load returning the same object for a path as the
  // game published.
  return static_cast<int>(std::count(sounds_.begin(), sounds_.end(), clip.get()));
}
