#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace engine {

/// Box2D destroys the joints and fixtures of a body it destroys; this forgets them on our side.
class PhysicsWorld::Goodbyes final : public b2DestructionListener {
 public:
  void SayGoodbye(b2Joint* joint) override {
    if (auto* hinge = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer)) hinge->JointDestroyed();
  }
  void SayGoodbye(b2Fixture* fixture) override {
    if (auto* collider = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer)) {
      std::erase(collider->fixtures_, fixture);
    }
  }
};

PhysicsWorld::PhysicsWorld()
    : goodbyes_(std::make_unique<Goodbyes>()), world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {
  world_->SetAllowSleeping(false);
  world_->SetAutoClearForces(true);
  world_->SetContactListener(&tracker_);
  world_->SetContactFilter(&tracker_);
  world_->SetDestructionListener(goodbyes_.get());
  b2BodyDef def;
  anchor_ = world_->CreateBody(&def);
}

PhysicsWorld::~PhysicsWorld() {
  // Components are gone by now (the scene is cleared first); the Box2D world frees the rest.
  world_->SetContactListener(nullptr);
  world_->SetDestructionListener(nullptr);
}

Vec2 PhysicsWorld::gravity() const {
  const b2Vec2 g = world_->GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 gravity) { world_->SetGravity({gravity.x, gravity.y}); }

void PhysicsWorld::SetCollisionMatrix(const CollisionMatrix& matrix) {
  if (matrix == matrix_) return;
  matrix_ = matrix;
  for (b2Body* b = world_->GetBodyList(); b != nullptr; b = b->GetNext()) {
    for (b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext()) f->Refilter();
  }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  CollisionMatrix matrix = matrix_;
  matrix.Set(a, b, !ignore);
  SetCollisionMatrix(matrix);
}

void PhysicsWorld::AddBody(Rigidbody2D& body) {
  if (body.slot_ != UINT32_MAX) return;
  body.slot_ = static_cast<std::uint32_t>(bodies_.size());
  bodies_.push_back(&body);
  bodiesSorted_ = false;
}

void PhysicsWorld::RemoveBody(Rigidbody2D& body) {
  if (body.slot_ == UINT32_MAX) return;
  // Keeps the depth order: a removal shifts the rest down by one.
  bodies_.erase(bodies_.begin() + body.slot_);
  for (std::size_t i = body.slot_; i < bodies_.size(); ++i) bodies_[i]->slot_ = static_cast<std::uint32_t>(i);
  body.slot_ = UINT32_MAX;
}

void PhysicsWorld::SortBodies() {
  if (bodiesSorted_) return;
  // Parents before children, so writing a parent's pose back never spoils a child's.
  for (Rigidbody2D* body : bodies_) {
    int depth = 0;
    for (const GameObject* o = body->gameObject().parent(); o != nullptr; o = o->parent()) ++depth;
    body->depth_ = depth;
  }
  std::stable_sort(bodies_.begin(), bodies_.end(),
                   [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->depth_ < b->depth_; });
  for (std::size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->slot_ = static_cast<std::uint32_t>(i);
  bodiesSorted_ = true;
}

void PhysicsWorld::AddPolled(Collider2D& collider) {
  if (collider.slot_ != UINT32_MAX) return;
  collider.slot_ = static_cast<std::uint32_t>(polled_.size());
  polled_.push_back(&collider);
}

void PhysicsWorld::RemovePolled(Collider2D& collider) {
  if (collider.slot_ == UINT32_MAX) return;
  Collider2D* last = polled_.back();
  polled_[collider.slot_] = last;
  last->slot_ = collider.slot_;
  polled_.pop_back();
  collider.slot_ = UINT32_MAX;
}

void PhysicsWorld::QueueDirty(Collider2D& collider) {
  if (collider.dirty_) return;
  collider.dirty_ = true;
  dirty_.emplace_back(&collider);
}

void PhysicsWorld::QueueJoint(HingeJoint2D& joint) { pendingJoints_.emplace_back(&joint); }

void PhysicsWorld::SyncPending() {
  // Index loops: a rebuild may queue more (a collider moving to another body).
  for (std::size_t i = 0; i < dirty_.size(); ++i) {
    Collider2D* collider = dirty_[i].Get();
    if (collider == nullptr || !collider->dirty_) continue;
    collider->dirty_ = false;
    collider->Rebuild(Collider2D::Removal::KeepTouching);
  }
  dirty_.clear();
  // A joint whose other body is not in the world yet queues itself again for the next sync.
  jointsTrying_.swap(pendingJoints_);
  for (const Ref<HingeJoint2D>& ref : jointsTrying_) {
    if (HingeJoint2D* joint = ref.Get()) joint->TryCreate();
  }
  jointsTrying_.clear();
}

void PhysicsWorld::Step(float dt) {
  if (!(dt > 0.0f)) return;
  if (tracker_.delivering() || world_->IsLocked()) {
    Log::Error("[Physics] Step called from inside a contact callback; ignored.");
    return;
  }
  SyncPending();
  poses_.Clear();
  SortBodies();
  for (Rigidbody2D* body : bodies_) body->BeforeStep(dt);
  for (Collider2D* collider : polled_) collider->BeforeStep();
  SyncPending();  // shapes whose scale or offset moved with their transforms
  // Box2D pairs up proxies moved outside a step (teleports, body type changes) only at the end of
  // the next step; pairing them now lets such contacts begin in this step, like any other.
  const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();

  tracker_.BeginStep();
  world_->Step(dt, kVelocityIterations, kPositionIterations);

  poses_.Clear();
  for (Rigidbody2D* body : bodies_) body->AfterStep();
  ++stats_.steps;
  stats_.simulatedTime += dt;
  stats_.lastStep = dt;
  tracker_.EndStep(*world_);
}

}  // namespace engine
