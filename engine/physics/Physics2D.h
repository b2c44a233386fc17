#pragma once
#include <limits>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

/// Queries against the current world's physics (PhysicsWorld::Current()). They see colliders of
/// active objects whose bodies are simulated, triggers included; `mask` filters by each collider's
/// own object layer (leave the caster's own layer out of it). A shape that already covers the
/// start counts as a hit at distance 0. Ties in distance go to the collider created first. Hits
/// and colliders returned are valid until the world changes; `...All` fill a caller-kept vector
/// (cleared first) so a steady frame allocates nothing. Angles in degrees.
class Physics2D {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  /// The nearest hit along a ray of `distance` units from `origin` towards `direction`.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity, LayerMask mask = kAllLayers);
  /// Every hit of the ray, nearest first.
  static std::size_t RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                std::vector<RaycastHit2D>& hits);

  /// The nearest hit of a box of `size` (turned by `angle`) swept from `origin`.
  static RaycastHit2D BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                              LayerMask mask = kAllLayers);
  static std::size_t BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance, LayerMask mask,
                                std::vector<RaycastHit2D>& hits);

  /// The earliest-created collider covering the point, circle or box, or null.
  static Collider2D* OverlapPoint(Vec2 point, LayerMask mask = kAllLayers);
  static Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask = kAllLayers);
  static Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle, LayerMask mask = kAllLayers);
  static std::size_t OverlapBoxAll(Vec2 center, Vec2 size, float angle, LayerMask mask, std::vector<Collider2D*>& out);
  static std::size_t OverlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>& out);
};

}  // namespace engine
