/*
 * Sets a shot flying whenever it is enabled, and brings contact, timeout and leaving the view to
 * one Despawn.
 */
#include "game/player/PlainShot.h"

#include <cmath>

#include "engine/physics/Collision2D.h"
#include "engine/scene/GameObject.h"
#include "game/core/SmartPool.h"

void PlainShot::OnEnable() {
  // +1 for the identity, -1 for a half turn about the vertical axis.
  const float facing = std::cos(3.14159265f * transform().rotation().y);
  if (rb) rb->SetVelocity({facing * velocity.x, velocity.y});
  StartCoroutine(Expire());
}

void PlainShot::OnCollisionEnter2D(const engine::Collision2D& collision) {
  const engine::GameObject* other = collision.gameObject();
  if (other != nullptr && other->CompareTag("Player")) return;
  Despawn();
}

engine::Routine PlainShot::Expire() {
  co_await engine::WaitForSeconds{lifeTime};
  Despawn();
}

void PlainShot::Despawn() {
  // Several endings can arrive for one flight; an object already switched off is left alone, so it
  // is not handed back twice.
  if (!gameObject().activeSelf()) return;
  if (SmartPool::HasInstance()) {
    SmartPool::Instance()->Despawn(gameObject());
  } else {
    engine::GameObject::Destroy(gameObject());
  }
}
