/*
 * Looks up the object owning the hit collider; a miss gives null.
 */
#include "engine/physics/RaycastHit2D.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"

namespace engine {

GameObject* RaycastHit2D::gameObject() const { return collider != nullptr ? &collider->gameObject() : nullptr; }

}  // namespace engine
