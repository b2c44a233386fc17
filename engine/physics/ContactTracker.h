#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

#include "engine/physics/Collision2D.h"
#include "engine/scene/Ref.h"

namespace engine {

class Collider2D;
class CollisionMatrix;
class Rigidbody2D;

/// Turns Box2D's per-fixture contacts into per-collider-pair events and delivers them to components
/// when the world is unlocked. Box2D calls the listener and filter from inside Step, where nothing
/// may change the world, so this only counts and queues there; EndStep then decides which pairs
/// began or ended (a pair of chain or multi-shape colliders stays touching while any of its
/// fixture contacts does), reads the contact points and delivers exits, enters and stays, in that
/// order. Ends caused by a change outside a step (a collider switched off, a body type change) are
/// delivered right after that change. Pair slots freed while events are pending are not reused
/// before those events are delivered, so events name pairs by slot.
class ContactTracker final : public b2ContactListener, public b2ContactFilter {
 public:
  explicit ContactTracker(const CollisionMatrix& matrix) : matrix_(matrix) {}

  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

  void BeginStep() { stepping_ = true; }
  /// Decides begins and ends, reads points and delivers every event of the step.
  void EndStep(b2World& world);
  /// Delivers what changes outside a step queued (exits); a running delivery picks them up instead.
  void Flush();
  /// Called after all of a collider's fixtures are gone: pairs it kept touching through a rebuild
  /// (`keepTouching`) wait for the next step; otherwise they end now.
  void ReleaseCollider(Collider2D& collider, bool keepTouching);
  bool IsTouching(const Collider2D& a, const Collider2D& b) const;
  bool IsTouchingLayers(const Collider2D& collider, std::uint32_t mask) const;
  bool delivering() const { return delivering_; }

 private:
  struct Pair {
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    Ref<Collider2D> refA;
    Ref<Collider2D> refB;
    Ref<Rigidbody2D> bodyA;  // as of the pair's end, for its exit
    Ref<Rigidbody2D> bodyB;
    int count = 0;           // touching fixture contacts now
    bool live = false;       // slot in use
    bool touching = false;   // as delivered to components
    bool trigger = false;
    bool passThrough = false;
    bool queued = false;     // in changed_
    std::uint32_t gatherStamp = 0;
    std::uint32_t enteredStamp = 0;
    std::uint8_t pointCount = 0;
    // Points with the normal from a towards b (Box2D's direction), ordered by fixture and child.
    std::array<ContactPoint2D, Collision2D::kMaxContacts> points{};
    std::array<std::uint32_t, Collision2D::kMaxContacts> pointKeys{};
  };
  enum class Kind : std::uint8_t { Enter, Stay, Exit };
  struct Event {
    std::uint32_t pair;
    Kind kind;
  };

  std::uint32_t Find(const Collider2D& a, const Collider2D& b) const;
  std::uint32_t Acquire(Collider2D& a, Collider2D& b);
  void Free(std::uint32_t index);
  void MarkChanged(std::uint32_t index);
  void DecidePassThrough(Pair& pair, b2Contact& contact);
  void EndNow(std::uint32_t index);
  void GatherPoints(b2World& world);
  void AddPoints(Pair& pair, b2Contact& contact, bool flipped);
  static std::uint32_t PointKey(const Collider2D& collider, const b2Fixture* fixture, int child);
  void Deliver();
  void DeliverEvent(Event event);
  void DeliverSide(Pair& pair, Kind kind, bool sideA);

  const CollisionMatrix& matrix_;
  std::vector<Pair> pairs_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> changed_;
  std::vector<Event> events_;
  Collision2D collision_;
  std::uint32_t gatherStamp_ = 0;
  std::uint32_t stepStamp_ = 0;
  bool stepping_ = false;
  bool delivering_ = false;
};

}  // namespace engine
