#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/physics/PlaneAffine.h"
#include "engine/physics/PoseCache.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/scene/Component.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D : std::uint8_t { Dynamic, Kinematic, Static };

/// Axis and rotation locks (combine with |).
enum RigidbodyConstraints2D : std::uint8_t {
  kFreezeNone = 0,
  kFreezePositionX = 1,
  kFreezePositionY = 2,
  kFreezeRotation = 4,
  kFreezePosition = kFreezePositionX | kFreezePositionY,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

enum class ForceMode2D : std::uint8_t { Force, Impulse };

/// A 2D body. Colliders on its object and on descendants without a body of their own belong to it.
/// Units: world units, seconds, degrees. Settings may be changed at any time, also before the object
/// is first switched on.
///
/// Pose: the object's transform is the truth for game code. A transform moved by game code moves the
/// body at the next step (a kinematic body sweeps there with a velocity for that one step, so what
/// stands on it is carried, unless `sweepTransformMoves` is off); after each step the simulated pose
/// is written back to the transform. Contacts: only pairs with at least one dynamic body touch
/// (kinematic-kinematic, kinematic-static and static-static pairs raise nothing, triggers included).
/// Changing the body type ends every contact of the body; those still touching begin again at the
/// next step. Never changes Box2D state from inside a Box2D callback: all callbacks reach components
/// after the step, when this is safe.
class Rigidbody2D final : public Component {
 public:
  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }

  /// Off removes the body and its colliders from the world (no contacts, no queries; contacts end
  /// now) and keeps its velocity; the transform may then be moved freely.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated);

  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  /// Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  /// Linear and angular damping (1/s).
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  /// The body's mass whatever its collider sizes (default 1); inertia follows the shapes.
  float mass() const { return mass_; }
  void SetMass(float mass);

  RigidbodyConstraints2D constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints2D constraints);

  /// The point the body turns about and gravity pulls at, in the object's local space. Unless set it
  /// follows the shapes. A set centre holds for every body type: the body's origin sits there.
  Vec2 centerOfMass() const;
  void SetCenterOfMass(Vec2 localCenter);
  void ResetCenterOfMass();
  Vec2 worldCenterOfMass() const;

  /// The body's pose as simulated (world position of the object, angle in degrees).
  Vec2 position() const;
  float rotation() const;

  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  /// A material here overrides every collider's own; removing it restores theirs.
  const std::optional<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::optional<PhysicsMaterial2D> material);

  /// See the class comment. Off for objects that place their riders themselves.
  bool sweepTransformMoves = true;

  /// Colliders that belong to this body now.
  const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTransformParentChanged() override;

 private:
  friend class Collider2D;
  friend class PhysicsWorld;
  friend class HingeJoint2D;

  bool InWorld() const { return body_ != nullptr && isActiveAndEnabled(); }
  void Attach(Collider2D& collider);
  void Detach(Collider2D& collider);
  void DetachAll();
  void MarkSubtreeDirty();
  void ApplySettings();
  void ApplyMass();
  void RefreshMaterials();
  /// Recomputes the body frame from the transform (pose, origin offset) and moves the body there.
  void PlaceFromTransform();
  /// Sets the frame (angle, origin offset, shape map) from the object's world map.
  void ComputeFrame(const PlaneAffine& world);
  Vec2 Origin() const;

  // Transform sync around a step (see PhysicsWorld).
  void BeforeStep(float dt);
  void MoveToTransform(const PlaneAffine& world, float dt);
  void AfterStep();

  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  std::vector<Collider2D*> colliders_;

  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  RigidbodyConstraints2D constraints_ = kFreezeNone;
  bool simulated_ = true;
  bool customCenter_ = false;
  bool swept_ = false;
  float gravityScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  float mass_ = 1;
  Vec2 center_;
  Vec2 velocity_;
  float angularVelocity_ = 0;  // radians per second while no body exists
  std::optional<PhysicsMaterial2D> material_;

  // The frame of the last sync: the object's world 2D map, the body angle (radians), the origin
  // offset in body space (non-zero with a set centre) and the map from the object's local space to
  // body space (its scale and mirror, less the origin offset), which the shapes are built with.
  PlaneAffine synced_;
  PoseStamp stamp_;
  float angle_ = 0;
  Vec2 originOffset_;
  PlaneAffine shape_;
  int depth_ = 0;
  Vec2 frozenAt_;
  Vec2 userVelocity_;
  float userAngularVelocity_ = 0;
  std::uint32_t slot_ = UINT32_MAX;
};

}  // namespace engine
