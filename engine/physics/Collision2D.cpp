/*
 * Finds the other side's object, preferring its body's object to the collider's, and gives null
 * when neither is set.
 */
#include "engine/physics/Collision2D.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace engine {

GameObject* Collision2D::gameObject() const {
  if (rigidbody != nullptr) return &rigidbody->gameObject();
  return collider != nullptr ? &collider->gameObject() : nullptr;
}

}  // namespace engine
