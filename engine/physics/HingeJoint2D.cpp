/*
 * Keeps a Box2D revolute joint in step with the component's enabled state. OnEnable and Rebuild
 * only queue the component with the world; TryCreate does the building, and queues it again while
 * the connected body is not yet in the world. DestroyJoint undoes it on disable, destroy or
 * rebuild, and a null joint_ means there is no joint.
 */
#include "engine/physics/HingeJoint2D.h"

#include <box2d/box2d.h>

#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
constexpr float kDegToRad = 0.017453292f;
}  // namespace

void HingeJoint2D::Awake() {
  if (World::HasCurrent()) world_ = &PhysicsWorld::Current();
}

void HingeJoint2D::OnEnable() {
  // Made at the next sync, once the bodies on this object and the other one are in the world.
  if (world_ != nullptr) world_->QueueJoint(*this);
}

void HingeJoint2D::OnDisable() { DestroyJoint(); }

void HingeJoint2D::OnDestroy() { DestroyJoint(); }

void HingeJoint2D::Rebuild() {
  DestroyJoint();
  if (world_ != nullptr && isActiveAndEnabled()) world_->QueueJoint(*this);
}

// Clearing joint_ makes a second call harmless, as when OnDestroy follows OnDisable.
void HingeJoint2D::DestroyJoint() {
  if (joint_ == nullptr) return;
  world_->box2d().DestroyJoint(joint_);
  joint_ = nullptr;
}

void HingeJoint2D::TryCreate() {
  // A component queued twice still gets one joint.
  if (joint_ != nullptr || !isActiveAndEnabled()) return;
  Rigidbody2D* own = gameObject().GetComponent<Rigidbody2D>();
  if (own == nullptr || !own->InWorld()) {
    Log::Warning("[Physics] HingeJoint2D on '" + gameObject().name() + "' has no body in the world; not joined.");
    return;
  }
  Rigidbody2D* other = connectedBody.Get();
  if (other != nullptr && !other->InWorld()) {
    world_->QueueJoint(*this);  // joined once the other body is in the world
    return;
  }
  b2Body& bodyB = other != nullptr ? *other->body_ : world_->anchorBody();

  const Vec2 worldAnchor = transform().TransformPoint(anchor).xy();
  if (autoConfigureConnectedAnchor) {
    connectedAnchor = other != nullptr ? other->transform().InverseTransformPoint(worldAnchor).xy() : worldAnchor;
  }
  const Vec2 worldOther = other != nullptr ? other->transform().TransformPoint(connectedAnchor).xy() : connectedAnchor;

  b2RevoluteJointDef def;
  def.bodyA = own->body_;
  def.bodyB = &bodyB;
  def.localAnchorA = def.bodyA->GetLocalPoint({worldAnchor.x, worldAnchor.y});
  def.localAnchorB = def.bodyB->GetLocalPoint({worldOther.x, worldOther.y});
  // The current pose becomes angle zero, and the limits count from it: with this body at 30
  // degrees and the other at 90, limits of -45 and 45 keep the difference between 15 and 105.
  def.referenceAngle = def.bodyB->GetAngle() - def.bodyA->GetAngle();
  def.collideConnected = enableCollision;
  def.enableLimit = useLimits;
  def.lowerAngle = lowerAngle * kDegToRad;
  def.upperAngle = upperAngle * kDegToRad;
  def.enableMotor = useMotor;
  def.motorSpeed = motorSpeed * kDegToRad;
  def.maxMotorTorque = maxMotorTorque;
  // Leads from the Box2D joint back to this component.
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  joint_ = world_->box2d().CreateJoint(&def);
}

float HingeJoint2D::jointAngle() const {
  return joint_ != nullptr ? static_cast<const b2RevoluteJoint*>(joint_)->GetJointAngle() / kDegToRad : 0.0f;
}

}  // namespace engine
