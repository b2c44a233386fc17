#pragma once
#include <array>
#include <cstddef>

#include "engine/physics/ContactPoint2D.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

/// What a body-contact callback (OnCollisionEnter2D/Stay/Exit) is told, from the receiver's side.
/// Valid only during the callback; copy what you keep. Normals point from the other collider towards
/// the receiver (see ContactPoint2D). On exit the points are the last ones the pair had.
struct Collision2D {
  static constexpr std::size_t kMaxContacts = 8;

  /// The other collider and its body (null when it has none). `collider` is null only on an exit
  /// whose other side was freed outright (DestroyImmediate).
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  /// The receiver's own collider and body.
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* otherRigidbody = nullptr;
  /// Linear velocity of the other body minus the receiver's, in units per second.
  Vec2 relativeVelocity;

  std::size_t contactCount = 0;
  std::array<ContactPoint2D, kMaxContacts> contacts{};

  const ContactPoint2D& GetContact(std::size_t index) const { return contacts[index]; }
  /// The other side's object: its body's object when it has a body, else the collider's object.
  GameObject* gameObject() const;
};

}  // namespace engine
