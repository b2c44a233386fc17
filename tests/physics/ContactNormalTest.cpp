#include <gtest/gtest.h>

#include "engine/math/Quat.h"
#include "tests/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using namespace engine;

// The game reads normals as exact angles against the down vector: 180 for "touched from below"
// (blocks, pipes) and for a body that landed; 0 for "landed on top" as the platform sees it; a side
// hit is neither. Normals point from the other collider towards the receiver.
struct NormalCase {
  const char* name;
  Vec2 moverStart;
  Vec2 moverVelocity;
  float gravityScale;
  bool moverFacesLeft;
  Vec2 obstacleCenter;
  Vec2 obstacleSize;
  Vec2 moverNormal;     // what the mover is told
  float moverAngle;     // angle(down, moverNormal)
  Vec2 obstacleNormal;  // what the obstacle is told
  float obstacleAngle;
};

class ContactNormalTest : public PhysicsTest, public ::testing::WithParamInterface<NormalCase> {};

TEST_P(ContactNormalTest, NormalPointsFromTheOtherColliderTowardsTheReceiver) {
  const NormalCase& c = GetParam();
  GameObject& obstacle = Box("obstacle", {.position = c.obstacleCenter, .size = c.obstacleSize, .hasBody = false});
  GameObject& mover = Box("mover", {.position = c.moverStart});
  if (c.moverFacesLeft) mover.transform().SetRotation(Quat::Euler(0, 180, 0));
  Rigidbody2D& body = Body(mover);
  body.SetConstraints(kFreezeRotation);
  body.SetGravityScale(c.gravityScale);
  body.SetVelocity(c.moverVelocity);

  for (int i = 0; i < 120 && Log(mover).Count("enter") == 0; ++i) Step();

  const ContactEvent* moverSaw = Log(mover).Last("enter");
  const ContactEvent* obstacleSaw = Log(obstacle).Last("enter");
  ASSERT_NE(moverSaw, nullptr);
  ASSERT_NE(obstacleSaw, nullptr);
  EXPECT_EQ(moverSaw->other, "obstacle");
  EXPECT_GE(moverSaw->points, 1u);
  EXPECT_EQ(moverSaw->normal.x, c.moverNormal.x);
  EXPECT_EQ(moverSaw->normal.y, c.moverNormal.y);
  EXPECT_EQ(Vec2::Angle(Vec2::Down(), moverSaw->normal), c.moverAngle);
  EXPECT_EQ(obstacleSaw->normal.x, c.obstacleNormal.x);
  EXPECT_EQ(obstacleSaw->normal.y, c.obstacleNormal.y);
  EXPECT_EQ(Vec2::Angle(Vec2::Down(), obstacleSaw->normal), c.obstacleAngle);
}

INSTANTIATE_TEST_SUITE_P(
    Conventions, ContactNormalTest,
    ::testing::Values(
        NormalCase{"LandingOnTop", {0, 0.6f}, {0, -2}, 1, false, {0, -0.5f}, {4, 1}, {0, 1}, 180, {0, -1}, 0},
        NormalCase{"LandingFacingLeft", {0, 0.6f}, {0, -2}, 1, true, {0, -0.5f}, {4, 1}, {0, 1}, 180, {0, -1}, 0},
        NormalCase{"HittingFromBelow", {0, 1.4f}, {0, 5}, 0, false, {0, 2.5f}, {1, 1}, {0, -1}, 0, {0, 1}, 180},
        NormalCase{"HittingTheSide", {0.9f, 0.5f}, {5, 0}, 0, false, {2, 0.5f}, {1, 3}, {-1, 0}, 90, {1, 0}, 90}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace physicstest
