/*
 * Handles a pick-up's contact with the player: it spawns the text at the object's place, then
 * gives the object back to the pool. Awake derives the end point B from the start position plus
 * finish.
 */
#include "game/level/BaseObject.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "game/core/SmartPool.h"

void BaseObject::Move(engine::Vec2 a, engine::Vec2 b) {
  A = a;
  B = b;
  time = 0;
}

void BaseObject::Awake() {
  const engine::Vec2 position = transform().position().xy();
  Move(position, position + finish);
}

void BaseObject::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject().CompareTag("Player") || !gameObject().activeSelf()) return;
  SmartPool& pool = *SmartPool::Instance();
  if (text) pool.Spawn(text, transform().position(), transform().rotation());
  pool.Despawn(gameObject());
}
