#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/OneWaySurface2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

constexpr std::uint32_t kNone = UINT32_MAX;

Collider2D* ColliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

}  // namespace

std::uint32_t ContactTracker::PointKey(const Collider2D& collider, const b2Fixture* fixture, int child) {
  // Orders the points of a pair by shape, then by chain child: "first" and "last" stay stable.
  const auto& fixtures = collider.fixtures_;
  const auto it = std::find(fixtures.begin(), fixtures.end(), fixture);
  return static_cast<std::uint32_t>(it - fixtures.begin()) << 16 | static_cast<std::uint32_t>(child & 0xffff);
}

bool ContactTracker::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  const Collider2D* a = ColliderOf(fixtureA);
  const Collider2D* b = ColliderOf(fixtureB);
  if (a == nullptr || b == nullptr) return false;
  return matrix_.Collides(a->gameObject().layer(), b->gameObject().layer());
}

std::uint32_t ContactTracker::Find(const Collider2D& a, const Collider2D& b) const {
  // Scan the shorter list: the ground has many pairs, a walker one or two.
  const bool fromA = a.pairs_.size() <= b.pairs_.size();
  const Collider2D& from = fromA ? a : b;
  const Collider2D& to = fromA ? b : a;
  for (std::uint32_t index : from.pairs_) {
    const Pair& p = pairs_[index];
    if (p.a == &to || p.b == &to) return index;
  }
  return kNone;
}

std::uint32_t ContactTracker::Acquire(Collider2D& a, Collider2D& b) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(pairs_.size());
    pairs_.emplace_back();
  }
  Pair& p = pairs_[index];
  p = Pair{};
  p.a = &a;
  p.b = &b;
  p.refA = &a;
  p.refB = &b;
  p.bodyA = a.attachedRigidbody();
  p.bodyB = b.attachedRigidbody();
  p.live = true;
  p.trigger = a.isTrigger() || b.isTrigger();
  a.pairs_.push_back(index);
  b.pairs_.push_back(index);
  return index;
}

void ContactTracker::Free(std::uint32_t index) {
  Pair& p = pairs_[index];
  if (!p.live) return;
  p.live = false;
  p.touching = false;
  std::erase(p.a->pairs_, index);
  std::erase(p.b->pairs_, index);
  if (p.passThrough) {
    --p.a->passThroughPairs_;
    --p.b->passThroughPairs_;
  }
  free_.push_back(index);
}

void ContactTracker::MarkChanged(std::uint32_t index) {
  Pair& p = pairs_[index];
  if (p.queued) return;
  p.queued = true;
  changed_.push_back(index);
}

void ContactTracker::DecidePassThrough(Pair& pair, b2Contact& contact) {
  // One-way surfaces decide once, when the pair begins, and keep it for the contact's life.
  const OneWaySurface2D* surfaceA = OneWaySurface2D::On(*pair.a);
  const OneWaySurface2D* surfaceB = OneWaySurface2D::On(*pair.b);
  if ((surfaceA == nullptr && surfaceB == nullptr) || pair.trigger) return;
  b2WorldManifold manifold;
  contact.GetWorldManifold(&manifold);
  Vec2 normal{manifold.normal.x, manifold.normal.y};  // from fixture A towards fixture B
  if (ColliderOf(contact.GetFixtureA()) != pair.a) normal = -normal;  // now from pair.a towards pair.b
  const bool passA = surfaceA != nullptr && !surfaceA->Blocks(normal);
  const bool passB = surfaceB != nullptr && !surfaceB->Blocks(-normal);
  if (passA || passB) {
    pair.passThrough = true;
    ++pair.a->passThroughPairs_;
    ++pair.b->passThroughPairs_;
  }
}

void ContactTracker::BeginContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (a == nullptr || b == nullptr) return;
  std::uint32_t index = Find(*a, *b);
  const bool fresh = index == kNone;
  if (fresh) index = Acquire(*a, *b);
  Pair& p = pairs_[index];
  if (p.count++ == 0 && fresh) DecidePassThrough(p, *contact);
  MarkChanged(index);
}

void ContactTracker::EndContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (a == nullptr || b == nullptr) return;
  const std::uint32_t index = Find(*a, *b);
  if (index == kNone) return;
  Pair& p = pairs_[index];
  if (p.count > 0) --p.count;
  if (p.count > 0) return;
  // Inside a step, or while a collider is rebuilt, the pair may touch again before anyone looks.
  if (stepping_ || a->keepTouching_ || b->keepTouching_) {
    MarkChanged(index);
  } else {
    EndNow(index);
  }
}

void ContactTracker::PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (a == nullptr || b == nullptr || (a->passThroughPairs_ == 0 && b->passThroughPairs_ == 0)) return;
  const std::uint32_t index = Find(*a, *b);
  if (index != kNone && pairs_[index].passThrough) contact->SetEnabled(false);
}

void ContactTracker::EndNow(std::uint32_t index) {
  Pair& p = pairs_[index];
  // The exit is delivered from handles: keep the bodies as they are now (a collider that already
  // left its body keeps the last one).
  if (Rigidbody2D* body = p.a->attachedRigidbody()) p.bodyA = body;
  if (Rigidbody2D* body = p.b->attachedRigidbody()) p.bodyB = body;
  const bool wasTouching = p.touching;
  Free(index);
  if (wasTouching) events_.push_back({index, Kind::Exit});
}

void ContactTracker::ReleaseCollider(Collider2D& collider, bool keepTouching) {
  // Fixture contacts are gone; what is left are pairs kept through a rebuild.
  for (std::size_t i = collider.pairs_.size(); i-- > 0;) {
    const std::uint32_t index = collider.pairs_[i];
    if (pairs_[index].count > 0) continue;
    if (keepTouching) {
      MarkChanged(index);
    } else {
      EndNow(index);
    }
  }
  if (!keepTouching) Flush();
}

bool ContactTracker::IsTouching(const Collider2D& a, const Collider2D& b) const {
  const std::uint32_t index = Find(a, b);
  return index != kNone && pairs_[index].touching;
}

bool ContactTracker::IsTouchingLayers(const Collider2D& collider, std::uint32_t mask) const {
  for (std::uint32_t index : collider.pairs_) {
    const Pair& p = pairs_[index];
    const Collider2D* other = p.a == &collider ? p.b : p.a;
    if (p.touching && (mask >> other->gameObject().layer() & 1u) != 0) return true;
  }
  return false;
}

void ContactTracker::EndStep(b2World& world) {
  stepping_ = false;
  // Exits first, so leaving one platform and landing on the next reads in that order.
  for (std::uint32_t index : changed_) {
    Pair& p = pairs_[index];
    p.queued = false;
    if (p.live && p.count == 0) EndNow(index);
  }
  ++stepStamp_;
  for (std::uint32_t index : changed_) {
    Pair& p = pairs_[index];
    if (p.live && p.count > 0 && !p.touching) {
      p.touching = true;
      p.enteredStamp = stepStamp_;
      events_.push_back({index, Kind::Enter});
    }
  }
  changed_.clear();
  GatherPoints(world);
  for (std::uint32_t index = 0; index < pairs_.size(); ++index) {
    const Pair& p = pairs_[index];
    if (p.live && p.touching && p.enteredStamp != stepStamp_) events_.push_back({index, Kind::Stay});
  }
  Deliver();
}

void ContactTracker::GatherPoints(b2World& world) {
  ++gatherStamp_;
  for (b2Contact* c = world.GetContactList(); c != nullptr; c = c->GetNext()) {
    if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
    Collider2D* a = ColliderOf(c->GetFixtureA());
    Collider2D* b = ColliderOf(c->GetFixtureB());
    if (a == nullptr || b == nullptr) continue;
    const std::uint32_t index = Find(*a, *b);
    if (index == kNone) continue;
    Pair& p = pairs_[index];
    if (p.gatherStamp != gatherStamp_) {
      p.gatherStamp = gatherStamp_;
      p.pointCount = 0;
    }
    AddPoints(p, *c, a != p.a);
  }
}

void ContactTracker::AddPoints(Pair& pair, b2Contact& contact, bool flipped) {
  b2WorldManifold manifold;
  contact.GetWorldManifold(&manifold);
  const int count = contact.GetManifold()->pointCount;
  const b2Fixture* fixtureA = flipped ? contact.GetFixtureB() : contact.GetFixtureA();
  const int childA = flipped ? contact.GetChildIndexB() : contact.GetChildIndexA();
  const std::uint32_t key = PointKey(*pair.a, fixtureA, childA);
  const Vec2 normal = flipped ? Vec2{-manifold.normal.x, -manifold.normal.y} : Vec2{manifold.normal.x, manifold.normal.y};
  for (int i = 0; i < count; ++i) {
    // Insertion by key keeps the order of shapes and chain children whatever Box2D's list order.
    std::size_t at = pair.pointCount;
    while (at > 0 && pair.pointKeys[at - 1] > key) --at;
    if (at >= Collision2D::kMaxContacts) return;
    const std::size_t last = std::min<std::size_t>(pair.pointCount, Collision2D::kMaxContacts - 1);
    for (std::size_t j = last; j > at; --j) {
      pair.points[j] = pair.points[j - 1];
      pair.pointKeys[j] = pair.pointKeys[j - 1];
    }
    pair.points[at] = {{manifold.points[i].x, manifold.points[i].y}, normal, manifold.separations[i]};
    pair.pointKeys[at] = key;
    if (pair.pointCount < Collision2D::kMaxContacts) ++pair.pointCount;
  }
}

void ContactTracker::Flush() {
  if (!stepping_) Deliver();
}

void ContactTracker::Deliver() {
  if (delivering_) return;  // the running loop below reaches events queued by handlers
  delivering_ = true;
  // By value: handlers may queue events (growing events_) and make pairs (growing pairs_).
  for (std::size_t i = 0; i < events_.size(); ++i) DeliverEvent(Event(events_[i]));
  events_.clear();
  delivering_ = false;
}

void ContactTracker::DeliverEvent(Event event) {
  const Pair& p = pairs_[event.pair];
  if (event.kind == Kind::Stay && !(p.live && p.touching)) return;  // ended by an earlier handler
  DeliverSide(pairs_[event.pair], event.kind, true);
  // Looked up again: side A's handlers may have grown pairs_.
  DeliverSide(pairs_[event.pair], event.kind, false);
}

void ContactTracker::DeliverSide(Pair& pair, Kind kind, bool sideA) {
  // A live pair's colliders and bodies exist (freeing one ends its pairs first); an ended pair may
  // name freed ones, so its handles are checked.
  Collider2D* self = pair.live ? (sideA ? pair.a : pair.b) : (sideA ? pair.refA : pair.refB).Get();
  Collider2D* other = pair.live ? (sideA ? pair.b : pair.a) : (sideA ? pair.refB : pair.refA).Get();
  if (self == nullptr) return;
  Rigidbody2D* selfBody = pair.live ? self->attachedRigidbody() : (sideA ? pair.bodyA : pair.bodyB).Get();
  Rigidbody2D* otherBody = pair.live ? other->attachedRigidbody() : (sideA ? pair.bodyB : pair.bodyA).Get();
  GameObject* receivers[2] = {&self->gameObject(), nullptr};
  if (selfBody != nullptr && &selfBody->gameObject() != receivers[0]) receivers[1] = &selfBody->gameObject();
  // Copied: handlers may grow pairs_, which moves `pair`.
  const bool trigger = pair.trigger;

  if (!trigger) {
    Collision2D& c = collision_;
    c.collider = other;
    c.rigidbody = otherBody;
    c.otherCollider = self;
    c.otherRigidbody = selfBody;
    const Vec2 selfVelocity = selfBody != nullptr ? selfBody->velocity() : Vec2{};
    c.relativeVelocity = (otherBody != nullptr ? otherBody->velocity() : Vec2{}) - selfVelocity;
    c.contactCount = pair.pointCount;
    for (std::size_t i = 0; i < pair.pointCount; ++i) {
      c.contacts[i] = pair.points[i];
      // Box2D's normal points from a to b; the receiver wants it from the other side towards itself.
      if (sideA) c.contacts[i].normal = -c.contacts[i].normal;
    }
  } else if (other == nullptr) {
    return;  // a trigger callback needs the other collider; it was freed outright
  }

  for (GameObject* object : receivers) {
    if (object == nullptr) continue;
    const auto& components = object->components();
    // Index loop: handlers may add components; stop once a handler switches the object off.
    for (std::size_t i = 0; i < components.size() && object->activeInHierarchy(); ++i) {
      Component& target = *components[i];
      if (trigger) {
        if (kind == Kind::Enter) target.OnTriggerEnter2D(*other);
        if (kind == Kind::Stay) target.OnTriggerStay2D(*other);
        if (kind == Kind::Exit) target.OnTriggerExit2D(*other);
      } else {
        // The buffer is safe to share: deliveries never nest (see Deliver).
        if (kind == Kind::Enter) target.OnCollisionEnter2D(collision_);
        if (kind == Kind::Stay) target.OnCollisionStay2D(collision_);
        if (kind == Kind::Exit) target.OnCollisionExit2D(collision_);
      }
    }
  }
}

}  // namespace engine
