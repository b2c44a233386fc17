/*
 * Keeps a Box2D body and a scene transform in agreement, in both directions. Awake creates the
 * body disabled and OnEnable places and registers it; from then on a world step calls BeforeStep,
 * which pushes transform moves made by game code into the body, and AfterStep, which writes the
 * simulated pose back. Both compare against the pose last agreed on (synced_, angle_, stamp_), so
 * a write from one side is not taken for a move by the other. Settings are also kept in fields, so
 * they can be given before the body exists.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include <box2d/box2d.h>

#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr float kDegToRad = 0.017453292f;

b2BodyType ToBox2D(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}

// Brings an angle to the shortest equal turn, within half a turn either way: 6.1 becomes about
// -0.18. After fmod one correction is enough.
float WrapPi(float radians) {
  constexpr float kTwoPi = 6.2831853f;
  radians = std::fmod(radians, kTwoPi);
  if (radians > 3.1415927f) radians -= kTwoPi;
  if (radians < -3.1415927f) radians += kTwoPi;
  return radians;
}

}  // namespace

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::Awake() {
  if (!World::HasCurrent()) {
    Log::Error("[Physics] Rigidbody2D on '" + gameObject().name() + "' needs a running world.");
    return;
  }
  world_ = &PhysicsWorld::Current();
  b2BodyDef def;
  def.type = ToBox2D(type_);
  def.enabled = false;
  def.allowSleep = false;
  def.fixedRotation = (constraints_ & kFreezeRotation) != 0;
  def.gravityScale = gravityScale_;
  def.linearDamping = drag_;
  def.angularDamping = angularDrag_;
  def.linearVelocity = {velocity_.x, velocity_.y};
  def.angularVelocity = angularVelocity_;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  body_ = world_->box2d().CreateBody(&def);
  PlaceFromTransform();
}

void Rigidbody2D::OnEnable() {
  if (body_ == nullptr) return;
  PlaceFromTransform();  // the object may have moved while it was off
  world_->AddBody(*this);
  body_->SetEnabled(simulated_);
  // Colliders here and below may have been built elsewhere while this body was off; the next sync
  // rebuilds them.
  MarkSubtreeDirty();
}

void Rigidbody2D::OnDisable() {
  if (body_ == nullptr) return;
  world_->RemoveBody(*this);
  body_->SetEnabled(false);  // ends its contacts
  world_->contacts().Flush();
  // Only this component went away: its colliders now belong elsewhere. When the object goes off,
  // its colliders (and those below) switch off themselves.
  if (gameObject().activeInHierarchy()) DetachAll();
}

void Rigidbody2D::OnDestroy() {
  if (body_ == nullptr) return;
  DetachAll();  // colliders on children, torn down after this object, still have fixtures here
  world_->box2d().DestroyBody(body_);
  // From here on the null check in each setter and getter falls back to the fields.
  body_ = nullptr;
}

void Rigidbody2D::OnTransformParentChanged() {
  // The stamp remembers the old parent, and the depth that orders parents before children may have
  // changed.
  stamp_.Invalidate();
  if (world_ != nullptr) world_->bodiesSorted_ = false;
}

void Rigidbody2D::Attach(Collider2D& collider) { colliders_.push_back(&collider); }

void Rigidbody2D::Detach(Collider2D& collider) { std::erase(colliders_, &collider); }

void Rigidbody2D::DetachAll() {
  // Each pass must shrink colliders_, which DestroyFixtures does through Detach; a range loop
  // would be invalidated by that.
  while (!colliders_.empty()) {
    Collider2D& collider = *colliders_.back();
    collider.DestroyFixtures(Collider2D::Removal::EndContacts);  // also detaches it
    collider.MarkDirty();
  }
}

void Rigidbody2D::MarkSubtreeDirty() {
  std::vector<Collider2D*>& found = world_->scratch_;
  found.clear();
  gameObject().GetComponentsInChildren(found);
  for (Collider2D* collider : found) collider->MarkDirty();
}

// Splits the world map into a rigid turn (angle_) for the body and the remainder (shape_), the
// scale and mirror that fixtures must carry because a Box2D body has none. A pose scaled by 2 and
// turned 90 degrees has x = (0, 2) and y = (-2, 0): the angle is 90 degrees, and turning both back
// leaves (2, 0) and (0, 2).
void Rigidbody2D::ComputeFrame(const PlaneAffine& world) {
  synced_ = world;
  stamp_.Take(transform());
  angle_ = world.Angle();
  const float c = std::cos(angle_), s = std::sin(angle_);
  PlaneAffine shape;
  shape.x = PlaneAffine::Rotate(world.x, c, -s);
  shape.y = PlaneAffine::Rotate(world.y, c, -s);
  originOffset_ = customCenter_ ? shape.Linear(center_) : Vec2{};
  // Shapes shift the opposite way, so a set centre lands on the body origin: centre (0, 1) at
  // scale 2 moves them by (0, -2).
  shape.t = -originOffset_;
  shape_ = shape;
}

Vec2 Rigidbody2D::Origin() const {
  // Returned untouched, without a rotation that could round, because AfterStep compares it exactly
  // with the body position.
  if (originOffset_.x == 0 && originOffset_.y == 0) return synced_.t;
  return synced_.t + PlaneAffine::Rotate(originOffset_, std::cos(angle_), std::sin(angle_));
}

void Rigidbody2D::PlaceFromTransform() {
  if (body_ == nullptr) return;
  ComputeFrame(WorldPlaneAffine(transform()));
  const Vec2 origin = Origin();
  body_->SetTransform({origin.x, origin.y}, angle_);
}

void Rigidbody2D::BeforeStep(float dt) {
  PoseCache& poses = world_->poses();
  const Transform& t = transform();
  if (!stamp_.Matches(t, poses)) {
    const PlaneAffine world = poses.World(t);
    stamp_.Take(t, poses);
    // The stamp can differ while the plane map does not, for example when only z changed; then the
    // body stays put.
    if (!(world == synced_)) MoveToTransform(world, dt);
  }
  if ((constraints_ & kFreezePosition) != 0 && type_ == RigidbodyType2D::Dynamic) {
    const b2Vec2 p = body_->GetPosition();
    b2Vec2 v = body_->GetLinearVelocity();
    // Read after any transform move above, so game code can still move a frozen body. Gravity and
    // contacts add speed inside the step, and AfterStep returns the locked axes to this point.
    frozenAt_ = {p.x, p.y};
    if ((constraints_ & kFreezePositionX) != 0) v.x = 0;
    if ((constraints_ & kFreezePositionY) != 0) v.y = 0;
    body_->SetLinearVelocity(v);
  }
}

void Rigidbody2D::MoveToTransform(const PlaneAffine& world, float dt) {
  const PlaneAffine oldShape = shape_;
  const Vec2 oldOffset = originOffset_;
  const PoseStamp stamp = stamp_;
  ComputeFrame(world);
  stamp_ = stamp;  // taken from the pass's pose cache
  // Turning alone changes shape_ by rounding only; without the tolerance a rotated body would
  // rebuild its shapes for nothing.
  if (PlaneAffine::Near(oldShape, shape_)) {
    shape_ = oldShape;  // keep the bits the shapes were built with
    originOffset_ = oldOffset;
  } else {
    for (Collider2D* collider : colliders_) {
      // These are rebuilt by the second SyncPending of PhysicsWorld::Step, before Box2D
      // integrates.
      if (collider->onBodyObject_) collider->MarkDirty();
    }
  }
  const Vec2 origin = Origin();
  if (simulated_ && type_ == RigidbodyType2D::Kinematic && sweepTransformMoves) {
    // Travel there during the step, so what stands on the body is carried along.
    const b2Vec2 p = body_->GetPosition();
    const b2Vec2 v = body_->GetLinearVelocity();
    userVelocity_ = {v.x, v.y};
    userAngularVelocity_ = body_->GetAngularVelocity();
    // The speed that covers the gap in one step, on top of the body's own: 0.1 units at dt 0.02
    // adds 5 units per second.
    body_->SetLinearVelocity({v.x + (origin.x - p.x) / dt, v.y + (origin.y - p.y) / dt});
    // The body's angle may have run past half a turn while angle_ comes from atan2. From 3.1 to
    // -3.1 the plain difference is -6.2, nearly a full turn back; wrapped it is about 0.08
    // forward.
    body_->SetAngularVelocity(userAngularVelocity_ + WrapPi(angle_ - body_->GetAngle()) / dt);
    swept_ = true;
  } else {
    body_->SetTransform({origin.x, origin.y}, angle_);
  }
}

void Rigidbody2D::AfterStep() {
  if (!simulated_ || type_ == RigidbodyType2D::Static) return;
  if (swept_) {
    // Without this the body would go on travelling at the sweep's speed. Contact events are
    // delivered later, so handlers read the velocity the game set.
    body_->SetLinearVelocity({userVelocity_.x, userVelocity_.y});
    body_->SetAngularVelocity(userAngularVelocity_);
    swept_ = false;
  }
  b2Vec2 p = body_->GetPosition();
  const float angle = body_->GetAngle();
  if ((constraints_ & kFreezePosition) != 0 && type_ == RigidbodyType2D::Dynamic) {
    // Box2D cannot lock an axis: the velocity was zeroed before the step; contacts may still push.
    const b2Vec2 before = p;
    if ((constraints_ & kFreezePositionX) != 0) p.x = frozenAt_.x;
    if ((constraints_ & kFreezePositionY) != 0) p.y = frozenAt_.y;
    if (p.x != before.x || p.y != before.y) body_->SetTransform(p, angle);
  }
  const Vec2 origin = Origin();
  if (p.x == origin.x && p.y == origin.y && angle == angle_) return;

  Transform& t = transform();
  if (angle != angle_) {
    // The change is added to the present rotation instead of replacing it, so a half turn about y
    // (facing) survives.
    t.SetRotation(Quat::AngleAxis((angle - angle_) * kRadToDeg, {0, 0, 1}) * t.rotation());
  }
  Vec2 position{p.x, p.y};
  if (originOffset_.x != 0 || originOffset_.y != 0) {
    position -= PlaneAffine::Rotate(originOffset_, std::cos(angle), std::sin(angle));
  }
  const float z = t.localPosition().z;
  const Transform* parent = stamp_.parent();  // taken before this step; a re-parent invalidates it
  // Parents are written before children (depth order), so the parent's map is current here.
  PoseCache& poses = world_->poses();
  // Into the parent's space: under a parent at (10, 0) with scale 2, world (14, 0) becomes local
  // (2, 0). Depth is not simulated, so z is carried over.
  const Vec2 local = parent != nullptr ? poses.Parent(*parent).inverse.Point(position) : position;
  t.SetLocalPosition({local.x, local.y, z});
  // Read back from the transform, not copied from the body: the trip through local space rounds,
  // and the next BeforeStep compares bit for bit and would take our own write for a move.
  synced_ = poses.World(t, parent);
  stamp_.Take(t, poses);
  angle_ = angle;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == type_) return;
  type_ = type;
  if (body_ == nullptr) return;
  swept_ = false;
  body_->SetType(ToBox2D(type));  // ends every contact of the body; they begin again next step
  // SetType makes Box2D recompute mass from the shapes, so mass_ has to be applied again after it.
  ApplyMass();
  world_->contacts().Flush();
}

void Rigidbody2D::SetSimulated(bool simulated) {
  if (simulated == simulated_) return;
  simulated_ = simulated;
  // While the component is off only the flag changes; OnEnable applies it.
  if (body_ == nullptr || !isActiveAndEnabled()) return;
  if (simulated) PlaceFromTransform();
  body_->SetEnabled(simulated);
  world_->contacts().Flush();
}

Vec2 Rigidbody2D::velocity() const {
  // velocity_ holds the last value set, not the simulated one, so it serves only while there is no
  // body.
  if (body_ == nullptr) return velocity_;
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  velocity_ = velocity;
  if (body_ != nullptr) body_->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::angularVelocity() const {
  return (body_ != nullptr ? body_->GetAngularVelocity() : angularVelocity_) * kRadToDeg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond * kDegToRad;
  if (body_ != nullptr) body_->SetAngularVelocity(angularVelocity_);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_ != nullptr) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
  drag_ = drag < 0 ? 0 : drag;
  if (body_ != nullptr) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = drag < 0 ? 0 : drag;
  if (body_ != nullptr) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetMass(float mass) {
  // Written as a negation so that NaN is refused too.
  if (!(mass > 0.0f)) {
    Log::Error("[Physics] Rigidbody2D mass must be above 0; kept " + std::to_string(mass_) + ".");
    return;
  }
  mass_ = mass;
  ApplyMass();
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
  constraints_ = constraints;
  if (body_ == nullptr) return;
  body_->SetFixedRotation((constraints & kFreezeRotation) != 0);
  ApplyMass();
}

// Box2D derives mass and inertia from shape densities; this replaces the mass with mass_ and
// scales the inertia in proportion. Shapes weighing 4 with inertia 2 and a mass_ of 1 give inertia
// 0.5. With no mass from shapes the inertia is 0 and the centre is the origin.
void Rigidbody2D::ApplyMass() {
  if (body_ == nullptr || type_ != RigidbodyType2D::Dynamic) return;
  body_->ResetMassData();
  b2MassData data;
  body_->GetMassData(&data);  // inertia about the body origin
  data.I = data.mass > 0 ? data.I * (mass_ / data.mass) : 0;
  if (customCenter_ || data.mass <= 0) data.center.SetZero();  // a set centre is the origin
  data.mass = mass_;
  body_->SetMassData(&data);
}

Vec2 Rigidbody2D::centerOfMass() const {
  if (customCenter_ || body_ == nullptr) return center_;
  const b2Vec2 c = body_->GetLocalCenter();
  // Undoes the scale and mirror to get back to object units, the ones SetCenterOfMass takes: body
  // centre (1, 0) at scale 2 gives (0.5, 0).
  return PlaneAffine{shape_.x, shape_.y, {}}.Inverse().Point({c.x, c.y});
}

void Rigidbody2D::SetCenterOfMass(Vec2 localCenter) {
  customCenter_ = true;
  center_ = localCenter;
  if (body_ == nullptr) return;
  // The origin moves to the new centre; every shape is re-offset against it at once.
  PlaceFromTransform();
  for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->Rebuild(Collider2D::Removal::KeepTouching);
  // Last, because the inertia is taken from the rebuilt shapes.
  ApplyMass();
}

void Rigidbody2D::ResetCenterOfMass() {
  if (!customCenter_) return;
  customCenter_ = false;
  center_ = {};
  if (body_ == nullptr) return;
  PlaceFromTransform();
  for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->Rebuild(Collider2D::Removal::KeepTouching);
  // With customCenter_ off, the centre Box2D computes from the shapes is kept.
  ApplyMass();
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
  if (body_ == nullptr) return transform().TransformPoint(center_).xy();
  const b2Vec2 c = body_->GetWorldCenter();
  return {c.x, c.y};
}

// Reads the live body and removes the centre offset, so a transform moved by game code shows here
// only once a step or a placement has passed it on.
Vec2 Rigidbody2D::position() const {
  if (body_ == nullptr) return transform().position().xy();
  const b2Vec2 p = body_->GetPosition();
  const float angle = body_->GetAngle();
  return Vec2{p.x, p.y} - PlaneAffine::Rotate(originOffset_, std::cos(angle), std::sin(angle));
}

// Not wrapped: a body that has spun twice reads 720 degrees.
float Rigidbody2D::rotation() const { return (body_ != nullptr ? body_->GetAngle() : angle_) * kRadToDeg; }

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (body_ == nullptr) return;
  // A force acts over the next step, an impulse at once. On mass 2, a force of 10 at dt 0.02 adds
  // 0.1 to the speed; an impulse of 10 adds 5.
  if (mode == ForceMode2D::Force) {
    body_->ApplyForceToCenter({force.x, force.y}, true);
  } else {
    body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
  }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (body_ == nullptr) return;
  if (mode == ForceMode2D::Force) {
    body_->ApplyTorque(torque, true);
  } else {
    body_->ApplyAngularImpulse(torque, true);
  }
}

void Rigidbody2D::SetSharedMaterial(std::optional<PhysicsMaterial2D> material) {
  material_ = material;
  for (Collider2D* collider : colliders_) collider->RefreshMaterial();
}

}  // namespace engine
