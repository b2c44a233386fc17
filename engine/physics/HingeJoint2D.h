#pragma once
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class b2Joint;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

/// Pins the body on this object to `connectedBody` (or to the world when none) at `anchor`, a
/// point in this object's local space, letting it turn about that point. The joint exists while
/// this component is live and both bodies are in the world; switching it on at run time joins them
/// from the current poses. Joined bodies do not collide with each other unless `enableCollision`.
/// Angles in degrees. Change the settings while the component is off, or call Rebuild after.
class HingeJoint2D final : public Component {
 public:
  Ref<Rigidbody2D> connectedBody;
  Vec2 anchor;
  /// Where the joint sits on the other side: in the connected object's local space, or in world
  /// space without a connected body. Taken from the current poses when `autoConfigureConnectedAnchor`.
  Vec2 connectedAnchor;
  bool autoConfigureConnectedAnchor = true;
  bool enableCollision = false;
  bool useLimits = false;
  float lowerAngle = 0;
  float upperAngle = 0;
  bool useMotor = false;
  float motorSpeed = 0;
  float maxMotorTorque = 0;

  bool jointed() const { return joint_ != nullptr; }
  /// Current angle of this body relative to the other, since the joint was made.
  float jointAngle() const;
  /// Re-makes the joint with the current settings.
  void Rebuild();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  void TryCreate();
  void DestroyJoint();
  void JointDestroyed() { joint_ = nullptr; }

  PhysicsWorld* world_ = nullptr;
  b2Joint* joint_ = nullptr;
};

}  // namespace engine
