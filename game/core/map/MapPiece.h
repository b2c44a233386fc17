#pragma once
#include "engine/math/Vec.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider2D;
class Component;
}  // namespace engine

/// A map piece whose area the map's author draws: a placed rectangle's size reaches it before it
/// wakes (world units).
class PlacedArea {
 public:
  virtual void SetPlacedSize(engine::Vec2 size) = 0;

 protected:
  ~PlacedArea() = default;
};

/// Helpers the map pieces share.
namespace mappiece {

/// The box a piece reacts through: the one its template set, else the first box on its object,
/// else a new one of `size` made there. Its trigger flag is set to `trigger`.
engine::BoxCollider2D& EnsureBox(engine::Component& piece, engine::Ref<engine::BoxCollider2D>& box, engine::Vec2 size,
                                 bool trigger);
/// "Entered by an object tagged Player": the touching collider's own object carries the tag (the
/// hero's body, or the dino while ridden; not the magnet field around him).
bool IsPlayer(const engine::Collider2D& other);

}  // namespace mappiece
