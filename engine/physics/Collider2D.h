#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/physics/PlaneAffine.h"
#include "engine/physics/PoseCache.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

/// Receives the Box2D shapes of a collider, in the space of the body they go on.
class ShapeSink {
 public:
  virtual void Add(const b2Shape& shape) = 0;

 protected:
  ~ShapeSink() = default;
};

/// Base of the 2D colliders. A collider belongs to the body on its own object or, failing that, on
/// the nearest ancestor (re-evaluated when the hierarchy changes); without any it is static. Its
/// layer is its own object's layer. Shapes follow the object's scale (extents never below 0.001)
/// and mirror with it; they are rebuilt when a size, the offset or the scale changes, without
/// ending contacts that still touch.
///
/// Contacts reach the components of the collider's object and, when its body lives on an ancestor,
/// of the body's object too: OnCollisionEnter2D/Stay2D/Exit2D for two solid colliders,
/// OnTrigger...2D when either is a trigger (trigger-trigger overlaps included). Enter comes after
/// the step that found the touch, Stay after every later step while touching, Exit after the step
/// that ended it or at once when a collider is switched off, its object deactivated or destroyed,
/// or its body type or simulation changes (the side that is still active gets it).
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  /// Switching this ends the collider's contacts; those still overlapping begin again as the new
  /// kind at the next step.
  void SetTrigger(bool isTrigger);

  /// Shape offset in the object's local space.
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);

  const std::optional<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::optional<PhysicsMaterial2D> material);
  /// The body's material when it has one, else this collider's, else the defaults.
  PhysicsMaterial2D effectiveMaterial() const;

  /// The body this collider belongs to now (null: static, or not in the world).
  Rigidbody2D* attachedRigidbody() const;
  /// True while this collider's shapes are in the physics world.
  bool inWorld() const { return !fixtures_.empty(); }
  /// Touching (or overlapping, for triggers) `other` as of the last step.
  bool IsTouching(const Collider2D& other) const;
  bool IsTouchingLayers(LayerMask mask = kAllLayers) const;
  /// Order of creation; casts break distance ties by it (earlier first).
  std::uint64_t creationOrder() const { return order_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnLayerChanged() override;
  void OnTransformParentChanged() override;

 protected:
  Collider2D();
  /// Adds this collider's shapes through `toBody`, the map from the object's local space to the
  /// body's space. Called whenever the collider is (re)built.
  virtual void BuildShapes(const PlaneAffine& toBody, ShapeSink& sink) const = 0;
  /// Subclasses call this when a shape setting changes.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  friend class Rigidbody2D;

  enum class Removal : std::uint8_t { EndContacts, KeepTouching };

  bool Live() const { return isActiveAndEnabled() && world_ != nullptr; }
  void MarkDirty();
  /// Resolves the body and rebuilds the shapes (the world calls this for dirty colliders).
  void Rebuild(Removal removal);
  void CreateFixtures();
  void DestroyFixtures(Removal removal);
  Rigidbody2D* FindBody() const;
  b2Body& StaticBody();
  void RefreshMaterial();
  void Refilter();
  /// The map from this object's local space to its body's space, from the current transforms.
  PlaneAffine ComputeToBody(const PlaneAffine& objectWorld) const;
  /// Before a step: follows transform moves (static ones) and spots shape changes (all polled ones).
  void BeforeStep();

  PhysicsWorld* world_ = nullptr;
  Rigidbody2D* body_ = nullptr;
  b2Body* ownBody_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  std::vector<std::uint32_t> pairs_;
  PlaneAffine toBody_;
  PlaneAffine synced_;
  PoseStamp stamp_;
  Vec2 offset_;
  std::optional<PhysicsMaterial2D> material_;
  std::uint64_t order_ = 0;
  std::uint32_t slot_ = UINT32_MAX;
  int passThroughPairs_ = 0;
  bool isTrigger_ = false;
  bool keepTouching_ = false;
  bool dirty_ = false;
  bool onBodyObject_ = false;
};

}  // namespace engine
