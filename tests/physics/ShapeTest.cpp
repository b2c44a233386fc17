/*
 * Checks edge and polygon colliders by letting boxes slide over, pass through or rest on them,
 * then reading positions and contact logs. Rest heights follow from unit boxes: the centre settles
 * 0.5 above the surface. The last test also checks that a rejected outline leaves the collider
 * working with its earlier one.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using namespace engine;
using Changes = std::vector<std::string>;

// Ground built from tiles: a line of segments. Crossing a join must not end the contact, and the
// normal on a flat run is exact.
class EdgeGroundTest : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EdgeGroundTest, ABoxSlidingAcrossSegmentJoinsKeepsOneContact) {
  GameObject& ground = GameObject::Create("ground");
  ground.AddComponent<ContactLog>();
  auto& edge = ground.AddComponent<EdgeCollider2D>();
  edge.SetOneSided(GetParam());
  // The joins at -6, -2 and 2 lie on the box's way from -8 to beyond 4.
  edge.SetPoints({{-10, 0}, {-6, 0}, {-2, 0}, {2, 0}, {6, 0}, {10, 0}});
  GameObject& box = Box("box", {.position = {-8, 0.6f}});
  Body(box).SetConstraints(kFreezeRotation);
  for (int i = 0; i < 180; ++i) {
    // Sets x again each step so friction cannot slow the box, and keeps y so gravity still holds
    // it down. At speed 5, 180 steps of 1/60 s cover about 15 units.
    Body(box).SetVelocity({5, Body(box).velocity().y});
    Step();
  }
  EXPECT_GT(box.transform().position().x, 4.0f);
  EXPECT_NEAR(box.transform().position().y, 0.5f, 0.05f);
  EXPECT_EQ(Log(box).Changes(), Changes{"enter:ground"});
  EXPECT_EQ(Log(box).Last("stay")->normal, (Vec2{0, 1}));
}

INSTANTIATE_TEST_SUITE_P(Sides, EdgeGroundTest, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "OneSidedChain" : "TwoSidedSegments"; });

TEST_F(PhysicsTest, AOneSidedChainHoldsFromAboveOnly) {
  GameObject& ledge = GameObject::Create("ledge");
  auto& edge = ledge.AddComponent<EdgeCollider2D>();
  edge.SetOneSided(true);
  edge.SetPoints({{-3, 2}, {3, 2}});
  GameObject& below = Box("below", {.position = {0, 0.5f}});
  Body(below).SetVelocity({0, 9});
  GameObject& above = Box("above", {.position = {1, 4}});
  float highest = 0;
  for (int i = 0; i < 60; ++i) {
    Step();
    // The peak is tracked because the box may be falling again by the last step. A centre above
    // 2.6 puts its bottom above 2.1, clear of the ledge at 2.
    highest = std::max(highest, below.transform().position().y);
  }
  EXPECT_GT(highest, 2.6f) << "went up through it";
  EXPECT_NEAR(above.transform().position().y, 2.5f, 0.05f) << "landed on it";
}

TEST_F(PhysicsTest, AConvexPolygonIsSolidAndABadPathIsRefused) {
  GameObject& hill = GameObject::Create("hill");
  hill.AddComponent<ContactLog>();
  auto& polygon = hill.AddComponent<PolygonCollider2D>();
  // A trapezoid with its flat top at y = 0 between x = -2 and 2, under the box.
  polygon.SetPoints({{-4, -1}, {4, -1}, {2, 0}, {-2, 0}});
  GameObject& box = Box("box", {.position = {0, 1}});
  Body(box).SetConstraints(kFreezeRotation);
  Step(60);
  EXPECT_NEAR(box.transform().position().y, 0.5f, 0.05f);
  // Read from the hill's log, so the normal points down, opposite to what a box resting on ground
  // sees.
  EXPECT_EQ(Log(hill).Last("enter")->normal, (Vec2{0, -1}));

  LogCapture log;
  polygon.SetPoints({{0, 0}, {2, 0}, {1, 0.2f}, {2, 2}, {0, 2}});  // not convex
  EXPECT_TRUE(log.Contains("PolygonCollider2D on 'hill'", LogLevel::Error));
  EXPECT_EQ(polygon.points().size(), 4u) << "the previous path is kept";
  // Stepping again shows that the refused path did not disturb the shape the box rests on.
  Step(10);
  EXPECT_NEAR(box.transform().position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace physicstest
