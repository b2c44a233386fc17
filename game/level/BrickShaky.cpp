/*
 * Starts a one-way countdown at the first touch by the player or the mount: animation and sound
 * play at once, and the brick is destroyed after timeDestroy seconds.
 */
#include "game/level/BrickShaky.h"

#include "engine/physics/Collision2D.h"
#include "engine/scene/GameObject.h"
#include "game/core/CollisionLayers.h"
#include "game/core/GameManager.h"
#include "game/level/OneShot.h"

void BrickShaky::OnCollisionEnter2D(const engine::Collision2D& collision) {
  const engine::GameObject* other = collision.gameObject();
  if (other == nullptr || isShake) return;
  if (!other->CompareTag("Player") && other->layer() != CollisionLayers::Mount) return;
  // Set before anything else, so later touches neither restart the animation nor queue a second
  // removal.
  isShake = true;
  if (skeleton && skeleton->state() != nullptr) skeleton->state()->SetAnimation(0, "break", false);
  PlayOneShot(audioBreak);
  GameManager::Instance()->DelayByTime(
      timeDestroy,
      [self = engine::Ref<BrickShaky>(this)] {
        if (self) engine::GameObject::Destroy(self->gameObject());
      },
      &gameObject());
}
