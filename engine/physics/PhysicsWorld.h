#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/app/World.h"
#include "engine/math/Vec.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PoseCache.h"
#include "engine/scene/Ref.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class Collider2D;
class HingeJoint2D;
class Rigidbody2D;

/// The 2D physics world of one game world (a per-world service: PhysicsWorld::Current()). It never
/// steps on its own: the game calls Step. A step, in order: colliders changed since the last step
/// are rebuilt; transforms moved by game code move their bodies; Box2D integrates `dt` (8 velocity
/// and 3 position iterations, no sleeping, so resting bodies report every step); simulated poses
/// are written back to the transforms; then contact events are delivered to components (exits,
/// enters, stays). Handlers may change anything then, except stepping again.
///
/// Normals, everywhere (contacts, casts): they point from the other collider towards the one that
/// receives them. A body landing on the ground gets (0, 1): the angle between the down vector and
/// the normal is 180 degrees; the ground gets (0, -1), an angle of 0; a block hit from below gets
/// (0, -1). Unrotated boxes give exact axis normals.
class PhysicsWorld final : public WorldService {
 public:
  static PhysicsWorld& Current() { return World::Current().Service<PhysicsWorld>(); }

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Advances the world by `dt` seconds. A step of 0 (or less) does nothing and calls nothing.
  /// Not from inside a contact callback (refused with an error).
  void Step(float dt);

  /// Default (0, -9.81).
  Vec2 gravity() const;
  void SetGravity(Vec2 gravity);

  const CollisionMatrix& collisionMatrix() const { return matrix_; }
  /// Takes effect for existing contacts at the next step.
  void SetCollisionMatrix(const CollisionMatrix& matrix);
  void IgnoreLayerCollision(int a, int b, bool ignore = true);

  struct Stats {
    std::uint64_t steps = 0;     // non-zero steps taken
    double simulatedTime = 0;    // their sum, seconds
    float lastStep = 0;          // the last non-zero step
  };
  const Stats& stats() const { return stats_; }

  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  /// For the physics room's own pieces (queries, joints).
  b2World& box2d() { return *world_; }
  /// A static body at the origin, for joints pinned to the world.
  b2Body& anchorBody() { return *anchor_; }
  /// Rebuilds what changed since the last step (colliders, joints). Steps and queries call it first.
  void SyncPending();
  ContactTracker& contacts() { return tracker_; }
  /// Reused buffers for queries (no allocation once warm). Never held across calls.
  std::vector<b2Fixture*>& queryScratch() { return queryScratch_; }
  std::vector<Collider2D*>& colliderScratch() { return scratch_; }

 private:
  friend class Collider2D;
  friend class HingeJoint2D;
  friend class Physics2D;
  friend class Rigidbody2D;
  class Goodbyes;

  void AddBody(Rigidbody2D& body);
  void RemoveBody(Rigidbody2D& body);
  void AddPolled(Collider2D& collider);
  void RemovePolled(Collider2D& collider);
  void QueueDirty(Collider2D& collider);
  void QueueJoint(HingeJoint2D& joint);
  void SortBodies();
  std::uint64_t NextColliderOrder() { return ++colliderOrder_; }
  PoseCache& poses() { return poses_; }

  CollisionMatrix matrix_;
  ContactTracker tracker_{matrix_};
  std::unique_ptr<Goodbyes> goodbyes_;
  std::unique_ptr<b2World> world_;
  b2Body* anchor_ = nullptr;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> polled_;
  std::vector<Ref<Collider2D>> dirty_;
  std::vector<Ref<HingeJoint2D>> pendingJoints_;
  std::vector<Ref<HingeJoint2D>> jointsTrying_;
  PoseCache poses_;
  std::vector<Collider2D*> scratch_;
  std::vector<b2Fixture*> queryScratch_;
  Stats stats_;
  std::uint64_t colliderOrder_ = 0;
  bool bodiesSorted_ = true;
};

}  // namespace engine
