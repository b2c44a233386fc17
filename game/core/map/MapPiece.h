#pragma once
#include <string_view>

#include "engine/assets/ComponentFields.h"
#include "engine/math/Vec.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider2D;
class SkeletonAnimation;
}

/// A map piece whose area the map's author draws: a placed rectangle's size reaches it before it
/// wakes (world units).
class PlacedArea {
 public:
  virtual void SetPlacedSize(engine::Vec2 size) = 0;

 protected:
  ~PlacedArea() = default;
};

/// Base of the map pieces the hero sets off by walking into them. Their trigger box is the one the
/// template names (`boxTrigger`), else the first box on the object, else one of `size` made when the
/// piece wakes; a drawn rectangle sets `size`. A one-shot piece disarms itself when set off: its
/// box goes off and it ignores the hero until re-armed.
class MapTrigger : public engine::Component, public PlacedArea {
 public:
  engine::Ref<engine::BoxCollider2D> boxTrigger;
  /// World units.
  engine::Vec2 size{1, 1};

  void Awake() override;
  void SetPlacedSize(engine::Vec2 placed) override { size = placed; }

  /// Set off and not re-armed since.
  bool disarmed() const { return disarmed_; }

  QR_FIELDS(MapTrigger, boxTrigger, size)

 protected:
  explicit MapTrigger(engine::Vec2 defaultSize) : size(defaultSize) {}

  /// "Entered by an object tagged Player" while armed: the touching collider's own object carries
  /// the tag (the hero's body, or the dino while ridden; not the magnet around him).
  bool IsArmedAndPlayer(const engine::Collider2D& other) const;
  void Disarm();
  void Rearm();
  /// Plays `name` once on track 0 of `skeleton`, when it is set and has skeleton data.
  static void PlayOnce(const engine::Ref<engine::SkeletonAnimation>& skeleton, std::string_view name);

 private:
  bool disarmed_ = false;
};
