/*
 * Fires pooled enemy shots and follows them until they hit the ground, the hero or a dino's
 * tongue. A caught shot changes layer at once and is spat back 0.32 s later, when its player-shot
 * part is switched on. Because shots come from a pool, the last two tests return a caught copy and
 * fire it again, to show that nothing of its former use is left. The tongue and the dino are
 * simple doubles that report a facing and record what they were given.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/Assets.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/CollisionLayers.h"
#include "game/core/SmartPool.h"
#include "game/enemies/BulletEnemy.h"
#include "game/enemies/DinoTongue.h"
#include "game/player/BasePlayer.h"
#include "tests/enemies/EnemyTest.h"

namespace {

/// Stands in for the dino's tongue until the mount exists: a trigger on the tongue layer that
/// remembers what it was asked to hold.
class TongueDouble final : public engine::Component, public DinoTongue {
 public:
  BasePlayer* TongueDino() override { return dino; }
  // Only records the object and does not move or keep it, so what the shot does after the catch is
  // its own doing.
  void HoldItem(engine::GameObject& item) override { held.push_back(&item); }

  BasePlayer* dino = nullptr;
  std::vector<engine::GameObject*> held;
};

/// The dino only for its facing.
class DinoDouble final : public BasePlayer {};

class BulletEnemyTest : public EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    // The hero waits far to the left, out of the way of the shots; a test that needs him places
    // him again.
    PlaceHero({-20, kStandHeight});
    shot_ = engine::Assets::Get().Load<engine::Prefab>("templates/enemies/BulletEnemy");
    ASSERT_NE(shot_, nullptr);
  }
  // Spawns at `from` through the pool, so a copy despawned earlier may come back. The velocity is
  // set after the spawn, and the tests count on the spawn having reset layer, gravity and the
  // player-shot part.
  BulletEnemy& Fire(engine::Vec2 from, engine::Vec2 velocity) {
    engine::GameObject* copy = SmartPool::Instance()->Spawn(shot_, {from.x, from.y, 0});
    auto* bullet = copy->GetComponent<BulletEnemy>();
    bullet->rb->SetVelocity(velocity);  // as the shooter does right after the spawn
    return *bullet;
  }
  TongueDouble& AddTongue(engine::Vec2 at, bool dinoFacesLeft) {
    engine::GameObject& dinoObject = engine::GameObject::Create("Dino");
    dinoObject.transform().SetPosition({at.x - 0.5f, at.y, 0});
    // Facing is given by a half turn about the y axis, not by a negative scale.
    if (dinoFacesLeft) dinoObject.transform().SetRotation(engine::Quat::Euler(0, 180, 0));
    auto& dino = dinoObject.AddComponent<DinoDouble>();
    engine::GameObject& tongue = AddBox("Tongue", at, {0.6f, 0.4f}, CollisionLayers::Tongue);
    // As a trigger the tongue reports the contact without stopping the shot.
    tongue.GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
    auto& double_ = tongue.AddComponent<TongueDouble>();
    double_.dino = &dino;
    return double_;
  }

  std::shared_ptr<const engine::Prefab> shot_;
};

TEST_F(BulletEnemyTest, FliesGrowingOnTheHurtingLayerAndBreaksOnTheGround) {
  BulletEnemy& bullet = Fire({4, 0.5f}, {-4, -2});
  EXPECT_EQ(bullet.gameObject().layer(), CollisionLayers::HurtPlayer);
  EXPECT_EQ(bullet.transform().localScale(), engine::Vec3(0.2f, 0.2f, 0));
  EXPECT_EQ(bullet.rb->gravityScale(), 0);
  // Without gravity the shot sinks at a steady 2 units a second, so from 0.5 it meets the ground
  // within 0.25 s; 20 frames are 0.33 s.
  Frames(20);
  EXPECT_FALSE(bullet.gameObject().activeSelf()) << "back in the pool after touching the ground";
}

TEST_F(BulletEnemyTest, CaughtByTheTongueItFliesBackAsTheDinosShot) {
  TongueDouble& tongue = AddTongue({2, 1}, false);
  BulletEnemy& bullet = Fire({4, 1}, {-6, 0});
  // The shot has 1.7 units to go to the tongue's edge at x = 2.3, about 17 frames at 6 units a
  // second, so 60 is only an upper limit.
  for (int i = 0; i < 60 && tongue.held.empty(); ++i) Frames(1);
  ASSERT_EQ(tongue.held.size(), 1u);
  EXPECT_EQ(tongue.held[0], &bullet.gameObject());
  EXPECT_EQ(bullet.gameObject().layer(), CollisionLayers::PlayerShot);
  EXPECT_FALSE(bullet.bulletPlayer->enabled()) << "not yet: 0.32 s after the catch";
  // The two waits lie on either side of the 0.32 s delay: 0.25 s is too early, 0.35 s in all is
  // late enough.
  Seconds(0.25);
  EXPECT_FALSE(bullet.bulletPlayer->enabled());
  Seconds(0.1);
  EXPECT_TRUE(bullet.bulletPlayer->enabled());
  EXPECT_EQ(bullet.rb->gravityScale(), 5);
  EXPECT_GT(bullet.rb->velocity().x, 0) << "spat the way the dino faces";
  EXPECT_TRUE(bullet.gameObject().activeSelf()) << "the tongue does not break it";
}

// With the shipped layer table the hero's body (3) meets enemy shots (15) and, being larger than
// his damage trigger, breaks them before the trigger sees them (reported). Here the hero's body and
// enemy shots pass each other, so that the shot reaches the trigger, as its rules expect.
TEST_F(BulletEnemyTest, TheHerosTriggerDoesNotStopItButHurtsHim) {
  engine::CollisionMatrix matrix = CollisionLayers::Matrix();
  matrix.Set(CollisionLayers::Player, CollisionLayers::HurtPlayer, false);
  matrix.Set(CollisionLayers::PlayerRising, CollisionLayers::HurtPlayer, false);
  engine::PhysicsWorld::Current().SetCollisionMatrix(matrix);
  PlaceHero({0, kStandHeight});
  Land();
  BulletEnemy& bullet = Fire({3, 0.5f}, {-6, 0});
  for (int i = 0; i < 60 && !hero().isDie; ++i) Frames(1);
  EXPECT_TRUE(hero().isDie);
  EXPECT_TRUE(bullet.gameObject().activeSelf());
}

TEST_F(BulletEnemyTest, AShotBackFromTheDinoIsAnEnemyShotAgainWhenReused) {
  AddTongue({2, 1}, true);
  BulletEnemy& bullet = Fire({4, 1}, {-6, 0});
  // This wait has to cover both the flight to the tongue and the 0.32 s until the spit.
  Seconds(0.6);
  ASSERT_TRUE(bullet.bulletPlayer->enabled());
  SmartPool::Instance()->Despawn(bullet.gameObject());
  BulletEnemy& again = Fire({8, 3}, {-4, 0});
  // The checks below mean something only if the pool handed out the used copy, not a fresh one.
  EXPECT_EQ(&again, &bullet) << "the same copy";
  EXPECT_FALSE(again.bulletPlayer->enabled());
  EXPECT_EQ(again.gameObject().layer(), CollisionLayers::HurtPlayer);
  EXPECT_EQ(again.rb->gravityScale(), 0);
}

TEST_F(BulletEnemyTest, ASpitStillDueWhenTheShotGoesBackToThePoolIsDropped) {
  AddTongue({2, 1}, false);
  BulletEnemy& bullet = Fire({4, 1}, {-6, 0});
  // The change to the player-shot layer marks the catch, so the loop ends with the spit still
  // pending and the despawn comes before it is due.
  for (int i = 0; i < 60 && bullet.gameObject().layer() != CollisionLayers::PlayerShot; ++i) Frames(1);
  SmartPool::Instance()->Despawn(bullet.gameObject());
  BulletEnemy& again = Fire({8, 3}, {-4, 0});
  // Longer than 0.32 s, so a spit left over from the first flight would have fired by now. The new
  // shot is then only at x = 6, still far from the tongue at 2.
  Seconds(0.5);
  EXPECT_FALSE(again.bulletPlayer->enabled());
  EXPECT_EQ(again.gameObject().layer(), CollisionLayers::HurtPlayer);
}

}  // namespace
