/*
 * Builds an enemy object in code while it is switched off, and switches it on only when its body,
 * boxes and fields are set. The object's origin is at the feet, so the boxes are shifted up from
 * it.
 */
#include "tests/enemies/PlainEnemy.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

PlainEnemy& PlainEnemy::Make(engine::Vec2 feet, engine::Vec2 size, bool withTrigger) {
  engine::GameObject& object = engine::GameObject::Create("PlainEnemy");
  object.SetActive(false);
  object.SetLayer(14);
  object.SetTag("Enemy");
  object.transform().SetPosition({feet.x, feet.y, 0});
  auto& body = object.AddComponent<engine::Rigidbody2D>();
  body.SetGravityScale(3);
  body.SetConstraints(engine::kFreezeRotation);
  body.SetSharedMaterial(engine::PhysicsMaterial2D{0, 0});
  auto& box = object.AddComponent<engine::BoxCollider2D>();
  box.SetSize(size);
  // Half the height puts the bottom edge on the origin: a height of 0.6 gives a centre at 0.3 and
  // a span from 0 to 0.6.
  box.SetOffset({0, size.y / 2});
  if (withTrigger) {
    engine::GameObject& trigger = engine::GameObject::Create("Trigger", &object);
    trigger.SetLayer(14);
    auto& zone = trigger.AddComponent<engine::BoxCollider2D>();
    zone.SetTrigger(true);
    zone.SetSize({size.x + 0.4f, size.y});
    // For the default size the trigger is 1.0 wide, 0.2 past the solid box on each side, and spans
    // 0.1 to 0.7 in height.
    zone.SetOffset({0, size.y / 2 + 0.1f});
  }
  auto& enemy = object.AddComponent<PlainEnemy>();
  enemy.heightDetectDie = 0.9f;
  enemy.velocityX = 0;
  object.SetActive(true);
  return enemy;
}
