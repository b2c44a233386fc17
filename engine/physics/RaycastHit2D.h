#pragma once
#include "engine/math/Vec.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

/// The result of a cast. Reads false when nothing was hit. A shape that already covers the start
/// is hit at distance 0, at the start point, with the normal facing back along the cast.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Vec2 point;
  Vec2 normal;
  /// Along the cast, in world units, and as a fraction of the cast's length.
  float distance = 0;
  float fraction = 0;

  explicit operator bool() const { return collider != nullptr; }
  GameObject* gameObject() const;
};

}  // namespace engine
