#pragma once

namespace engine {

/// Surface values of a collider or of every collider of a body. Friction mixes as the square root of
/// the product, bounciness as the larger of the two.
struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0.0f;
  bool operator==(const PhysicsMaterial2D&) const = default;
};

}  // namespace engine
