/*
 * Answers ray casts, box casts and overlap tests against the current physics world. Queries go
 * through Ready to apply pending changes, let Box2D gather candidate fixtures into a scratch list
 * owned by the world, then test the exact shapes. Casts pass their hits to a visitor that keeps
 * the nearest or collects them for sorting; overlaps reduce fixtures to distinct colliders.
 * Creation order settles ties between colliders, so results do not hang on Box2D's internal order.
 * Because the scratch lists are shared, one query must finish before the next begins.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

constexpr float kLongest = 1e5f;       // stands for an endless cast
// Keeps zero-sized queries from collapsing: a box of width 0 is tested as 0.001 wide.
constexpr float kMinHalfExtent = 0.0005f;

Collider2D* ColliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// A fixture without a collider fails here, so later code can use the collider unchecked. Sensors
// are not filtered out, so triggers are found too.
bool InMask(b2Fixture* fixture, LayerMask mask) {
  const Collider2D* collider = ColliderOf(fixture);
  return collider != nullptr && LayerInMask(collider->gameObject().layer(), mask);
}

// Equal distances, such as several colliders around a ray's start, fall back to creation order.
bool Before(const RaycastHit2D& a, const RaycastHit2D& b) {
  if (a.distance != b.distance) return a.distance < b.distance;
  return a.collider->creationOrder() < b.collider->creationOrder();
}

bool CreatedBefore(const Collider2D* a, const Collider2D* b) { return a->creationOrder() < b->creationOrder(); }

RaycastHit2D MakeHit(b2Fixture* fixture, Vec2 point, Vec2 normal, float distance, float length) {
  RaycastHit2D hit;
  hit.collider = ColliderOf(fixture);
  hit.rigidbody = hit.collider->attachedRigidbody();
  hit.point = point;
  hit.normal = normal;
  hit.distance = distance;
  // A cast of length 0 gets fraction 0 instead of a division by zero.
  hit.fraction = length > 0 ? distance / length : 0;
  return hit;
}

// Copies matching fixtures into a list that the constructor empties first. Box2D reports once per
// child shape, so a chain can appear in the list several times.
class Gather final : public b2QueryCallback {
 public:
  Gather(std::vector<b2Fixture*>& out, LayerMask mask) : out_(out), mask_(mask) { out_.clear(); }
  bool ReportFixture(b2Fixture* fixture) override {
    if (InMask(fixture, mask_)) out_.push_back(fixture);
    return true;
  }

 private:
  std::vector<b2Fixture*>& out_;
  LayerMask mask_;
};

b2AABB AroundPoint(Vec2 p, float half) {
  b2AABB box;
  box.lowerBound = {p.x - half, p.y - half};
  box.upperBound = {p.x + half, p.y + half};
  return box;
}

/// Starts the queries: pending rebuilds first, so a collider switched on this frame is seen.
PhysicsWorld& Ready() {
  PhysicsWorld& world = PhysicsWorld::Current();
  world.SyncPending();
  return world;
}

b2PolygonShape QueryBox(Vec2 size, float angle) {
  // The rotation goes into the box's corners, so callers place it with an unrotated transform.
  // Negative sizes count as positive.
  b2PolygonShape box;
  box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, kMinHalfExtent), std::max(std::fabs(size.y) * 0.5f, kMinHalfExtent),
               {0, 0}, angle * 0.017453292f);
  box.m_radius = 0;  // the exact box, not Box2D's skin
  return box;
}

bool OverlapsShape(const b2Shape& query, const b2Transform& queryAt, b2Fixture* fixture) {
  const b2Shape* shape = fixture->GetShape();
  const b2Transform& at = fixture->GetBody()->GetTransform();
  // A chain has one child per segment, and overlapping any of them is enough.
  for (int child = 0; child < shape->GetChildCount(); ++child) {
    if (b2TestOverlap(&query, 0, shape, child, queryAt, at)) return true;
  }
  return false;
}

/// Every hit of a ray (start-inside ones at distance 0), in no order.
template <class Visit>
void CastRay(PhysicsWorld& world, Vec2 origin, Vec2 direction, float distance, LayerMask mask, Visit& visit) {
  const Vec2 dir = direction.Normalized();
  // Written as a negation so that a NaN distance is rejected along with negative ones.
  if (dir.SqrMagnitude() == 0 || !(distance >= 0)) return;
  // An infinite distance becomes 1e5, and fractions are relative to that: a hit 50 units away gets
  // 0.0005.
  const float length = std::min(distance, kLongest);
  std::vector<b2Fixture*>& candidates = world.queryScratch();
  Gather gather(candidates, mask);
  // Box2D's ray cast does not report a solid shape the ray starts inside, so those are found with
  // a tiny box query and a point test. Edges and chains contain no point and yield no such hit.
  world.box2d().QueryAABB(&gather, AroundPoint(origin, 1e-4f));
  for (b2Fixture* fixture : candidates) {
    if (fixture->TestPoint({origin.x, origin.y})) visit(MakeHit(fixture, origin, -dir, 0, length));
  }
  // Box2D's ray cast needs a ray of non-zero length.
  if (length <= 0) return;
  struct Callback final : b2RayCastCallback {
    Visit& visit;
    LayerMask mask;
    Vec2 origin;
    float length;
    Callback(Visit& v, LayerMask m, Vec2 o, float l) : visit(v), mask(m), origin(o), length(l) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      // Fixtures holding the origin were already visited at distance 0.
      if (InMask(fixture, mask) && !fixture->TestPoint({origin.x, origin.y})) {
        visit(MakeHit(fixture, {point.x, point.y}, {normal.x, normal.y}, fraction * length, length));
      }
      return 1;  // every hit: the caller keeps the nearest
    }
  } callback(visit, mask, origin, length);
  const Vec2 end = origin + dir * length;
  world.box2d().RayCast(&callback, {origin.x, origin.y}, {end.x, end.y});
}

/// Every hit of a swept box, in no order.
template <class Visit>
void CastBox(PhysicsWorld& world, Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance, LayerMask mask,
             Visit& visit) {
  const Vec2 dir = direction.Normalized();
  if (!(distance >= 0)) return;
  // Unlike a ray, a box without a direction still reports what it overlaps, at distance 0.
  const float length = dir.SqrMagnitude() == 0 ? 0 : std::min(distance, kLongest);
  const b2PolygonShape box = QueryBox(size, angle);
  const b2Transform start({origin.x, origin.y}, b2Rot(0));
  b2AABB swept;
  box.ComputeAABB(&swept, start, 0);
  b2AABB atEnd;
  box.ComputeAABB(&atEnd, b2Transform({origin.x + dir.x * length, origin.y + dir.y * length}, b2Rot(0)), 0);
  // The bounds of both ends together cover the whole path: a unit box moving 5 to the right from x
  // = 0 searches -0.5 to 5.5.
  swept.Combine(atEnd);
  std::vector<b2Fixture*>& candidates = world.queryScratch();
  Gather gather(candidates, mask);
  world.box2d().QueryAABB(&gather, swept);
  for (b2Fixture* fixture : candidates) {
    // Tested first because b2ShapeCast reports no hit for shapes that already overlap at the
    // start.
    if (OverlapsShape(box, start, fixture)) {
      visit(MakeHit(fixture, origin, -dir, 0, length));
      continue;
    }
    if (length <= 0) continue;
    const b2Shape* shape = fixture->GetShape();
    // Hit fractions run from 0 to 1, so 2 means no child was hit.
    float best = 2;
    b2ShapeCastOutput found{};
    for (int child = 0; child < shape->GetChildCount(); ++child) {
      // Skips children that the sweep cannot reach, such as the far segments of a long chain.
      if (!b2TestOverlap(fixture->GetAABB(child), swept)) continue;
      b2ShapeCastInput input;
      input.proxyA.Set(shape, child);
      input.proxyB.Set(&box, 0);
      input.transformA = fixture->GetBody()->GetTransform();
      input.transformB = start;
      input.translationB = {dir.x * length, dir.y * length};
      b2ShapeCastOutput output;
      if (b2ShapeCast(&output, &input) && output.lambda < best) {
        best = output.lambda;
        found = output;
      }
    }
    if (best > 1) continue;
    Vec2 normal{found.normal.x, found.normal.y};
    if (Vec2::Dot(normal, dir) > 0) normal = -normal;  // towards the caster
    visit(MakeHit(fixture, {found.point.x, found.point.y}, normal, best * length, length));
  }
}

// Holds one hit, so a nearest-only cast needs no list; it compares with the same order that sorts
// the full lists.
struct Nearest {
  RaycastHit2D best;
  void operator()(const RaycastHit2D& hit) {
    if (!best || Before(hit, best)) best = hit;
  }
};

template <class Cast>
std::size_t CollectSorted(std::vector<RaycastHit2D>& hits, Cast cast) {
  hits.clear();
  auto collect = [&hits](const RaycastHit2D& hit) { hits.push_back(hit); };
  cast(collect);
  std::sort(hits.begin(), hits.end(), Before);
  return hits.size();
}

template <class Test>
std::size_t Overlaps(PhysicsWorld& world, const b2AABB& area, LayerMask mask, std::vector<Collider2D*>& out, Test test) {
  out.clear();
  Gather gather(world.queryScratch(), mask);
  world.box2d().QueryAABB(&gather, area);
  for (b2Fixture* fixture : world.queryScratch()) {
    Collider2D* collider = ColliderOf(fixture);
    // A collider counts once however many of its fixtures or chain segments match.
    if (test(fixture) && std::find(out.begin(), out.end(), collider) == out.end()) out.push_back(collider);
  }
  std::sort(out.begin(), out.end(), CreatedBefore);
  return out.size();
}

}  // namespace

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  Nearest nearest;
  CastRay(Ready(), origin, direction, distance, mask, nearest);
  return nearest.best;
}

std::size_t Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                  std::vector<RaycastHit2D>& hits) {
  PhysicsWorld& world = Ready();
  return CollectSorted(hits, [&](auto& visit) { CastRay(world, origin, direction, distance, mask, visit); });
}

RaycastHit2D Physics2D::BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance, LayerMask mask) {
  Nearest nearest;
  CastBox(Ready(), origin, size, angle, direction, distance, mask, nearest);
  return nearest.best;
}

std::size_t Physics2D::BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance, LayerMask mask,
                                  std::vector<RaycastHit2D>& hits) {
  PhysicsWorld& world = Ready();
  return CollectSorted(hits, [&](auto& visit) { CastBox(world, origin, size, angle, direction, distance, mask, visit); });
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask) {
  PhysicsWorld& world = Ready();
  std::vector<Collider2D*>& out = world.colliderScratch();
  // TestPoint is false for edges and chains, so a line collider is not found here; a small circle
  // can find it.
  Overlaps(world, AroundPoint(point, 1e-4f), mask, out,
           [point](b2Fixture* fixture) { return fixture->TestPoint({point.x, point.y}); });
  return out.empty() ? nullptr : out.front();
}

std::size_t Physics2D::OverlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>& out) {
  b2CircleShape circle;
  // A radius of zero or below still tests a tiny circle.
  circle.m_radius = std::max(radius, kMinHalfExtent);
  const b2Transform at({center.x, center.y}, b2Rot(0));
  return Overlaps(Ready(), AroundPoint(center, circle.m_radius), mask, out,
                  [&](b2Fixture* fixture) { return OverlapsShape(circle, at, fixture); });
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, LayerMask mask) {
  std::vector<Collider2D*>& out = PhysicsWorld::Current().colliderScratch();
  // The shared list is read before another query can refill it; its first entry is the match
  // created earliest.
  return OverlapCircleAll(center, radius, mask, out) > 0 ? out.front() : nullptr;
}

std::size_t Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angle, LayerMask mask, std::vector<Collider2D*>& out) {
  const b2PolygonShape box = QueryBox(size, angle);
  const b2Transform at({center.x, center.y}, b2Rot(0));
  b2AABB area;
  // The search area is the rotated box's own bounds: a unit box at 45 degrees spans about 1.41
  // each way.
  box.ComputeAABB(&area, at, 0);
  return Overlaps(Ready(), area, mask, out, [&](b2Fixture* fixture) { return OverlapsShape(box, at, fixture); });
}

Collider2D* Physics2D::OverlapBox(Vec2 center, Vec2 size, float angle, LayerMask mask) {
  std::vector<Collider2D*>& out = PhysicsWorld::Current().colliderScratch();
  return OverlapBoxAll(center, size, angle, mask, out) > 0 ? out.front() : nullptr;
}

}  // namespace engine
