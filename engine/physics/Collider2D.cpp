/*
 * Keeps a collider's Box2D fixtures in step with its object, settings and body. Most changes mark
 * the collider dirty, and the world later calls Rebuild, which destroys the fixtures and creates
 * them anew; a trigger switch rebuilds at once. CreateFixtures finds the owning body, or uses a
 * static body of the collider's own, and has the subclass add its shapes through a sink.
 * BeforeStep compares current poses with those recorded at creation, then moves the static body or
 * queues a rebuild. Without a world from Awake, these paths do nothing.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>

#include <box2d/box2d.h>

#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Turns each shape a subclass adds into a fixture and records it in the collider's list. Box2D
// clones the shape inside CreateFixture, so the subclass may pass a local one.
class FixtureSink final : public ShapeSink {
 public:
  FixtureSink(b2Body& body, const b2FixtureDef& def, std::vector<b2Fixture*>& out) : body_(body), def_(def), out_(out) {}
  void Add(const b2Shape& shape) override {
    def_.shape = &shape;
    out_.push_back(body_.CreateFixture(&def_));
  }

 private:
  b2Body& body_;
  b2FixtureDef def_;
  std::vector<b2Fixture*>& out_;
};

/// The shape part of a static collider's map: its scale and mirror with the rotation taken out.
PlaneAffine StaticShape(const PlaneAffine& world) {
  const float angle = world.Angle();
  const float c = std::cos(angle), s = std::sin(angle);
  // The static body's own transform carries rotation and position, so moving or turning the object
  // needs no new shape.
  return {PlaneAffine::Rotate(world.x, c, -s), PlaneAffine::Rotate(world.y, c, -s), {}};
}

}  // namespace

Collider2D::Collider2D() = default;
Collider2D::~Collider2D() = default;

void Collider2D::Awake() {
  if (!World::HasCurrent()) {
    Log::Error("[Physics] Collider on '" + gameObject().name() + "' needs a running world.");
    return;
  }
  world_ = &PhysicsWorld::Current();
  order_ = world_->NextColliderOrder();
}

void Collider2D::OnEnable() { MarkDirty(); }

void Collider2D::OnDisable() {
  if (world_ != nullptr) DestroyFixtures(Removal::EndContacts);
}

void Collider2D::OnDestroy() {
  if (world_ == nullptr) return;
  // Fixtures go before the body, because destroying the body would free them while fixtures_ still
  // points at them.
  DestroyFixtures(Removal::EndContacts);
  if (ownBody_ != nullptr) world_->box2d().DestroyBody(ownBody_);
  ownBody_ = nullptr;
}

void Collider2D::OnLayerChanged() { Refilter(); }

void Collider2D::OnTransformParentChanged() {
  // The recorded pose belongs to the old hierarchy, and the new parent may bring another body,
  // which only a rebuild looks up.
  stamp_.Invalidate();
  if (Live()) MarkDirty();
}

void Collider2D::MarkDirty() {
  if (world_ != nullptr) world_->QueueDirty(*this);
}

void Collider2D::ShapeChanged() {
  if (Live()) MarkDirty();
}

void Collider2D::SetTrigger(bool isTrigger) {
  if (isTrigger == isTrigger_) return;
  isTrigger_ = isTrigger;
  // Sensor flag and density are set when fixtures are created, so they are made again here and the
  // old kind of contact ends.
  if (inWorld()) Rebuild(Removal::EndContacts);
}

void Collider2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetSharedMaterial(std::optional<PhysicsMaterial2D> material) {
  material_ = material;
  RefreshMaterial();
}

PhysicsMaterial2D Collider2D::effectiveMaterial() const {
  if (body_ != nullptr && body_->sharedMaterial()) return *body_->sharedMaterial();
  return material_.value_or(PhysicsMaterial2D{});
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return body_; }

bool Collider2D::IsTouching(const Collider2D& other) const {
  return world_ != nullptr && world_->contacts().IsTouching(*this, other);
}

bool Collider2D::IsTouchingLayers(LayerMask mask) const {
  return world_ != nullptr && world_->contacts().IsTouchingLayers(*this, mask);
}

void Collider2D::Rebuild(Removal removal) {
  DestroyFixtures(removal);
  CreateFixtures();
}

Rigidbody2D* Collider2D::FindBody() const {
  for (const GameObject* o = &gameObject(); o != nullptr; o = o->parent()) {
    Rigidbody2D* body = o->GetComponent<Rigidbody2D>();
    // A body that is not in the world is passed over, so a collider can belong to a farther
    // ancestor or become static.
    if (body != nullptr && body->InWorld()) return body;
  }
  return nullptr;
}

b2Body& Collider2D::StaticBody() {
  // Created on first need and kept across rebuilds, until a Rigidbody2D takes over or the collider
  // is destroyed.
  if (ownBody_ == nullptr) {
    b2BodyDef def;
    def.type = b2_staticBody;
    ownBody_ = world_->box2d().CreateBody(&def);
  }
  return *ownBody_;
}

PlaneAffine Collider2D::ComputeToBody(const PlaneAffine& objectWorld) const {
  if (body_ == nullptr) return StaticShape(objectWorld);
  if (onBodyObject_) return body_->shape_;
  // From locals only, so a moving body does not make the map jitter from step to step.
  const Transform& own = transform();
  PlaneAffine relative = PlaneAffine::FromLocal(own.localPosition(), own.localRotation(), own.localScale());
  const GameObject* bodyObject = &body_->gameObject();
  for (const Transform* p = own.parent(); p != nullptr && &p->gameObject() != bodyObject; p = p->parent()) {
    // Each parent multiplies on the left, up to but not including the body's object, whose part
    // comes from shape_. For a collider under P under the body, the result is shape_ * P * own.
    relative = PlaneAffine::FromLocal(p->localPosition(), p->localRotation(), p->localScale()) * relative;
  }
  return body_->shape_ * relative;
}

void Collider2D::CreateFixtures() {
  // Existing fixtures mean there is nothing to do; Rebuild clears them first.
  if (!Live() || !fixtures_.empty()) return;
  const PlaneAffine world = WorldPlaneAffine(transform());
  body_ = FindBody();
  b2Body* target;
  if (body_ != nullptr) {
    body_->Attach(*this);
    onBodyObject_ = &body_->gameObject() == &gameObject();
    target = body_->body_;
    // The static body is empty by now, since the fixtures were destroyed before this call.
    if (ownBody_ != nullptr) world_->box2d().DestroyBody(ownBody_);
    ownBody_ = nullptr;
  } else {
    onBodyObject_ = false;
    target = &StaticBody();
    target->SetTransform({world.t.x, world.t.y}, world.Angle());
  }
  toBody_ = ComputeToBody(world);
  synced_ = world;
  stamp_.Take(transform());

  const PhysicsMaterial2D material = effectiveMaterial();
  b2FixtureDef def;
  // Zero density means a trigger's fixtures contribute no mass.
  def.density = isTrigger_ ? 0.0f : 1.0f;
  def.friction = material.friction;
  def.restitution = material.bounciness;
  def.isSensor = isTrigger_;
  // Leads from a fixture back to its collider; RefreshMaterial uses it to pick out its own
  // contacts.
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  FixtureSink sink(*target, def, fixtures_);
  BuildShapes(toBody_, sink);
  // On the body's own object the map is simply the body's shape_, so there is no relative pose to
  // watch.
  if (!onBodyObject_) world_->AddPolled(*this);
  if (body_ != nullptr) body_->ApplyMass();
}

void Collider2D::DestroyFixtures(Removal removal) {
  // Box2D reports ended contacts from inside DestroyFixture, so the flag must be set before the
  // loop and cleared after it.
  keepTouching_ = removal == Removal::KeepTouching;
  for (b2Fixture* fixture : fixtures_) fixture->GetBody()->DestroyFixture(fixture);  // ends contacts
  fixtures_.clear();
  keepTouching_ = false;
  world_->RemovePolled(*this);
  // Kept aside because body_ is cleared before the old body works out its mass without this
  // collider.
  Rigidbody2D* old = body_;
  if (old != nullptr) old->Detach(*this);
  body_ = nullptr;
  onBodyObject_ = false;
  if (old != nullptr) old->ApplyMass();
  world_->contacts().ReleaseCollider(*this, removal == Removal::KeepTouching);
}

void Collider2D::BeforeStep() {
  if (body_ != nullptr) {
    // With a body set, ComputeToBody does not read its argument, so passing the old synced_ is
    // harmless.
    if (!(ComputeToBody(synced_) == toBody_)) MarkDirty();
    return;
  }
  PoseCache& poses = world_->poses();
  const Transform& t = transform();
  if (stamp_.Matches(t, poses)) return;
  const PlaneAffine world = poses.World(t);
  if (world == synced_) {
    // The pose was touched but came out equal, so only the stamp is renewed.
    stamp_.Take(t, poses);
    return;
  }
  // Position and rotation are not part of this comparison, so a plain move or turn falls through
  // to SetTransform below and keeps the fixtures.
  if (!PlaneAffine::Near(StaticShape(world), toBody_)) {
    MarkDirty();
    return;
  }
  synced_ = world;
  stamp_.Take(t, poses);
  ownBody_->SetTransform({world.t.x, world.t.y}, world.Angle());
}

void Collider2D::RefreshMaterial() {
  // Without fixtures nothing needs updating, as CreateFixtures reads the material itself.
  if (fixtures_.empty()) return;
  const PhysicsMaterial2D material = effectiveMaterial();
  for (b2Fixture* fixture : fixtures_) {
    fixture->SetFriction(material.friction);
    fixture->SetRestitution(material.bounciness);
  }
  // Contacts keep the mix they began with until told.
  for (b2ContactEdge* edge = fixtures_.front()->GetBody()->GetContactList(); edge != nullptr; edge = edge->next) {
    // The fixtures share one body, so one list covers them all, but it can also hold contacts of
    // other colliders on that body.
    b2Contact* contact = edge->contact;
    if (contact->GetFixtureA()->GetUserData().pointer == reinterpret_cast<std::uintptr_t>(this) ||
        contact->GetFixtureB()->GetUserData().pointer == reinterpret_cast<std::uintptr_t>(this)) {
      contact->ResetFriction();
      contact->ResetRestitution();
    }
  }
}

void Collider2D::Refilter() {
  // Box2D checks the filter again at the next step, so a layer change needs no rebuild.
  for (b2Fixture* fixture : fixtures_) fixture->Refilter();
}

}  // namespace engine
