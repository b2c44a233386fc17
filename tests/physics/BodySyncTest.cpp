/*
 * Checks that the transforms, bodies, shapes and joints of an object stay in step with each other.
 * The tests place boxes, change a transform, scale, parent, body setting or joint, step the world
 * and then read back positions and the contact log. Expected positions come from simple motion
 * sums, with 60 steps making one second. Edits to transforms and parents show in the physics
 * results after a following Step, so the tests step between an edit and its check.
 */
#include <gtest/gtest.h>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "tests/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using namespace engine;
using Changes = std::vector<std::string>;

// A platform moved by its transform every frame (as a tween does), with a box resting on it.
class MovingPlatformTest : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MovingPlatformTest, AKinematicPlatformMovedByItsTransformCarriesItsRider) {
  const bool sweep = GetParam();
  GameObject& platform = Box("platform", {.position = {0, -0.1f}, .size = {8, 0.2f}, .type = RigidbodyType2D::Kinematic});
  Body(platform).sweepTransformMoves = sweep;
  GameObject& rider = Box("rider", {.position = {0, 0.5f}});
  Body(rider).SetConstraints(kFreezeRotation);
  Step(10);
  float riderAtSecond = 0;
  for (int i = 0; i < 90; ++i) {
    // Taken before this pass moves the platform, so the distance measured below covers the last 30
    // moves: 30 * 0.03 = 0.9. The first 60 passes give friction time to bring the rider up to
    // speed.
    if (i == 60) riderAtSecond = rider.transform().position().x;
    platform.transform().Translate({0.03f, 0, 0});
    Step();
  }
  EXPECT_NEAR(platform.transform().position().x, 2.7f, 1e-4f) << "the platform ends where its transform was put";
  const float riderMoved = rider.transform().position().x - riderAtSecond;
  if (sweep) {
    EXPECT_NEAR(riderMoved, 0.9f, 0.01f) << "once friction has caught up, the rider keeps pace";
  } else {
    EXPECT_LT(rider.transform().position().x, 0.2f) << "a teleported platform slides under its rider";
  }
  // Holds in both modes. The platform is 8 wide and ends at x = 2.7, so its left edge is at -1.3,
  // still under a rider left behind near 0. Hence one enter and no exit.
  EXPECT_EQ(Log(rider).Changes(), Changes{"enter:platform"});
}

INSTANTIATE_TEST_SUITE_P(Moves, MovingPlatformTest, ::testing::Values(true, false),
                         [](const auto& p) { return p.param ? "Swept" : "Teleported"; });

TEST_F(PhysicsTest, ScaleChangesRebuildTheShapeWithoutEndingTheContact) {
  GameObject& ground = Ground();
  GameObject& box = Box("box", {.position = {0, 0.5f}});
  Body(box).SetConstraints(kFreezeRotation);
  Step(5);
  // The unit box becomes 2 high, so its resting centre rises from 0.5 to 1.0. The log must still
  // hold a single enter, as rebuilding the shape may not look like an exit and a new enter.
  box.transform().SetLocalScale({2, 2, 1});
  Step(30);
  EXPECT_NEAR(box.transform().position().y, 1.0f, 0.03f) << "pushed up to rest on its doubled size";
  EXPECT_EQ(Log(ground).Changes(), Changes{"enter:box"});

  box.transform().SetLocalScale({0, 0, 0});  // scaled away: a tiny shape, never a broken one
  Step();
  box.transform().SetLocalScale({1, 1, 1});
  // Moved back before the next step, so the restored unit box starts exactly at its resting height
  // instead of wherever the tiny shape had gone.
  box.transform().SetPosition({0, 0.5f, 0});
  Step(5);
  EXPECT_NEAR(box.transform().position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, FrozenXStaysPutWhenPushed) {
  Ground();
  GameObject& box = Box("box", {.position = {0, 0.5f}});
  Body(box).SetConstraints(kFreezePositionX);
  Body(box).SetVelocity({5, 0});
  GameObject& pusher = Box("pusher", {.position = {-2, 0.5f}});
  Body(pusher).SetVelocity({6, 0});
  Step(60);
  // Compared exactly: a frozen axis may not drift at all, neither from the box's own velocity of 5
  // nor from the push. The half widths add up to 1, so the pusher is stopped near x = -1.
  EXPECT_EQ(box.transform().position().x, 0.0f);
  EXPECT_LT(pusher.transform().position().x, -0.9f);
}

TEST_F(PhysicsTest, AKinematicBarTurnsAboutItsSetCentre) {
  GameObject& bar = Box("bar", {.position = {0, 0}, .size = {4, 0.2f}, .type = RigidbodyType2D::Kinematic});
  // The centre is given in the bar's own space. A quarter turn in one second swings the bar's
  // middle from (2, 0) to (0, 2) relative to this pivot, which puts it at (-2, 2) in the world.
  Body(bar).SetCenterOfMass({-2, 0});
  Body(bar).SetAngularVelocity(90);
  Step(60);
  const Vec3 position = bar.transform().position();
  EXPECT_NEAR(position.x, -2.0f, 1e-3f);
  EXPECT_NEAR(position.y, 2.0f, 1e-3f);
  EXPECT_NEAR(bar.transform().eulerAngles().z, 90.0f, 0.05f);
  EXPECT_NEAR(Body(bar).worldCenterOfMass().x, -2.0f, 1e-4f) << "the pivot stays where it was";
  EXPECT_NEAR(Body(bar).worldCenterOfMass().y, 0.0f, 1e-4f);
}

TEST_F(PhysicsTest, AHingedPlankSwingsAboutItsAnchor) {
  GameObject& plank = Box("plank", {.position = {1, 5}, .size = {2, 0.2f}});
  auto& hinge = plank.AddComponent<HingeJoint2D>();
  // No connected body is set, so the plank is pinned to a fixed world point. From a plank at (1,
  // 5) the local anchor (-1, 0) lands on (0, 5), and it has to be there still after the swing.
  hinge.anchor = {-1, 0};
  Step(60);
  ASSERT_TRUE(hinge.jointed());
  const Vec3 pinned = plank.transform().TransformPoint({-1, 0, 0});
  EXPECT_NEAR(pinned.x, 0.0f, 0.02f);
  EXPECT_NEAR(pinned.y, 5.0f, 0.02f);
  EXPECT_LT(plank.transform().position().y, 4.5f) << "the free end swung down";
}

TEST_F(PhysicsTest, AHingeWaitsForItsConnectedBodyToBeInTheWorld) {
  GameObject& post = Box("post", {.position = {0, 5}, .type = RigidbodyType2D::Static});
  post.SetActive(false);
  GameObject& plank = Box("plank", {.position = {1, 5}, .size = {2, 0.2f}});
  auto& hinge = plank.AddComponent<HingeJoint2D>();
  hinge.connectedBody = &Body(post);
  hinge.anchor = {-1, 0};
  Step(3);
  EXPECT_FALSE(hinge.jointed());
  // The unpinned plank has been falling for three steps. Its place and velocity are reset before
  // the post comes back, so that the anchor meets the post at (0, 5) when the joint forms.
  plank.transform().SetPosition({1, 5, 0});
  Body(plank).SetVelocity({});
  post.SetActive(true);
  Step(60);
  EXPECT_TRUE(hinge.jointed());
  const Vec3 pinned = plank.transform().TransformPoint({-1, 0, 0});
  EXPECT_NEAR(pinned.x, 0.0f, 0.02f);
  EXPECT_NEAR(pinned.y, 5.0f, 0.02f);
}

TEST_F(PhysicsTest, AColliderParentedUnderABodyMovesWithIt) {
  GameObject& carrier = Box("carrier", {.position = {0, 5}});
  Body(carrier).SetGravityScale(0);
  Body(carrier).SetVelocity({2, 0});
  GameObject& item = GameObject::Create("item");
  item.transform().SetPosition({3, 5, 0});
  auto& circle = item.AddComponent<CircleCollider2D>();
  circle.SetTrigger(true);
  Step();
  EXPECT_EQ(circle.attachedRigidbody(), nullptr);
  item.SetParent(&carrier);
  Step(30);
  EXPECT_EQ(circle.attachedRigidbody(), &Body(carrier));
  // Half a second at the carrier's 2 units per second adds one unit to the item's starting x of 3.
  EXPECT_NEAR(item.transform().position().x, 4.0f, 0.05f);
  item.SetParent(nullptr);
  Step();
  EXPECT_EQ(circle.attachedRigidbody(), nullptr);
}

TEST_F(PhysicsTest, MassAndMaterialShapeTheMotion) {
  GameObject& heavy = Box("heavy", {.position = {0, 10}});
  Body(heavy).SetGravityScale(0);
  Body(heavy).SetMass(2);
  // The mass has to be set first, since the impulse changes the velocity at once: 4 / 2 = 2, read
  // without a step.
  Body(heavy).AddForce({4, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(Body(heavy).velocity().x, 2.0f, 1e-5f);

  Ground();
  GameObject& ball = Box("ball", {.position = {5, 3}});
  Body(ball).SetConstraints(kFreezeRotation);
  Body(ball).SetSharedMaterial(PhysicsMaterial2D{0.4f, 1.0f});
  float lowest = 10;
  float afterBounce = 0;
  for (int i = 0; i < 90; ++i) {
    Step();
    const float y = ball.transform().position().y;
    lowest = std::min(lowest, y);
    // Heights count only once the ball has been down near its resting height of 0.5. Without this
    // condition the starting height of about 3 would already pass the check for a bounce above
    // 2.5.
    if (lowest < 0.6f) afterBounce = std::max(afterBounce, y);
  }
  EXPECT_GT(afterBounce, 2.5f) << "bounciness 1 bounces back up";
  Body(ball).SetSharedMaterial(std::nullopt);
  EXPECT_EQ(Shape(ball).effectiveMaterial(), PhysicsMaterial2D{});
}

}  // namespace
}  // namespace physicstest
