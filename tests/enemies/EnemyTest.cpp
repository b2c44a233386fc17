/*
 * Builds the things that enemy tests throw at an enemy and gives access to the hero's trigger and
 * the enemy's animation. Shots and sliding blocks start from one bare moving body, to which each
 * helper adds its own collider. They then act through the physics, so a test has to run frames
 * before anything happens.
 */
#include "tests/enemies/EnemyTest.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/player/TriggerInPlayer.h"

namespace {

/// A player shot goes the moment it touches a body, as the game's shots do.
class VanishOnHit final : public engine::Component {
 public:
  void OnCollisionEnter2D(const engine::Collision2D&) override { engine::GameObject::Destroy(gameObject()); }
};

// No gravity and no rotation keep the body on a straight line at its given velocity. It has no
// collider yet, so it touches nothing until the caller adds one.
engine::GameObject& Mover(const char* name, int layer, engine::Vec2 from, engine::Vec2 velocity) {
  engine::GameObject& object = engine::GameObject::Create(name);
  object.SetLayer(layer);
  object.transform().SetPosition({from.x, from.y, 0});
  auto& body = object.AddComponent<engine::Rigidbody2D>();
  body.SetGravityScale(0);
  body.SetConstraints(engine::kFreezeRotation);
  body.SetVelocity(velocity);
  return object;
}

}  // namespace

// The fields are nested under the component's name, so {"velocityX", 0} changes only the Mushroom
// component of this copy.
Mushroom& EnemyTest::PlaceMushroom(engine::Vec2 at, const nlohmann::json& fields) {
  engine::GameObject& object = Place("templates/enemies/Mushroom", at, {{"", {{"Mushroom", fields}}}});
  return *object.GetComponent<Mushroom>();
}

engine::GameObject& EnemyTest::Shoot(engine::Vec2 from, engine::Vec2 velocity, bool ice) {
  engine::GameObject& shot = Mover(ice ? "IceBall" : "FireBall", 16, from, velocity);
  if (ice) shot.SetTag("IceBullet");
  shot.AddComponent<engine::CircleCollider2D>().SetRadius(0.15f);
  shot.AddComponent<VanishOnHit>();
  return shot;
}

engine::GameObject& EnemyTest::Slide(engine::Vec2 from, engine::Vec2 velocity) {
  // Unlike a shot, the block has no VanishOnHit, so it is still there after a hit and can go on to
  // another.
  engine::GameObject& block = Mover("Shell", 13, from, velocity);
  block.AddComponent<engine::BoxCollider2D>().SetSize({0.6f, 0.5f});
  return block;
}

engine::GameObject& EnemyTest::AddWater(engine::Vec2 centre, engine::Vec2 size) {
  engine::GameObject& water = AddBox("Water", centre, size, 4);
  water.GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
  return water;
}

engine::Collider2D& EnemyTest::HeroTrigger() {
  return *hero().triggerInPlayer->gameObject().GetComponent<engine::BoxCollider2D>();
}

void EnemyTest::HeroAt(const Enemy& enemy, float dx, float height) {
  const engine::Vec3 feet = enemy.transform().position();
  PlaceHero({feet.x + dx, feet.y + height});
}

void EnemyTest::FreezeWithIceShot(Enemy& enemy) {
  const engine::Vec3 feet = enemy.transform().position();
  // From 1.2 units away at 10 units a second the shot arrives in about 0.12 s, well inside the 60
  // frames.
  Shoot({feet.x - 1.2f, feet.y + 0.3f}, {10, 0}, true);
  for (int i = 0; i < 60 && enemy.stateEnemy != StateEnemy::Ice; ++i) Frames(1);
  // A fatal check in a helper leaves only the helper; the calling test goes on with an enemy that
  // is not frozen.
  ASSERT_EQ(enemy.stateEnemy, StateEnemy::Ice);
}

std::string_view EnemyTest::Animation(Enemy& enemy) {
  // The result is empty when the enemy has no skeleton or the skeleton has no state, so comparing
  // names needs no null check first.
  return enemy.skeleton && enemy.skeleton->state() != nullptr ? enemy.skeleton->state()->CurrentName(0)
                                                              : std::string_view();
}
