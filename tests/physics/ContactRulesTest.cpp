/*
 * Checks which pairs of colliders raise contact events, how a contact ends, and how layers, child
 * colliders and one-way surfaces alter that. Boxes are placed touching or on course to touch, the
 * world is stepped, and the logs of both sides are compared with the expected sequence of enters
 * and exits. Stays are left out of that sequence and counted separately. Some changes raise their
 * exit immediately and others at the next step, so several tests look at the log before stepping
 * again.
 */
#include <gtest/gtest.h>

#include "engine/physics/OneWaySurface2D.h"
#include "tests/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using namespace engine;
using Kind = RigidbodyType2D;
using Changes = std::vector<std::string>;

// Which pairs raise events: at least one dynamic body, triggers included; a collider without a body
// is static; a body that is not simulated raises nothing.
struct PairCase {
  const char* name;
  bool aHasBody;
  // Passed on even when the side has no body, where the pair acts as static whatever its kind. The
  // simulated flag below is likewise applied only to a side with a body.
  Kind aKind;
  bool aTrigger;
  bool aSimulated;
  bool bHasBody;
  Kind bKind;
  bool bTrigger;
  // The start of a log entry: "enter" becomes "enter:b" in a's log and "enter:a" in b's. A value
  // that begins with "trigger" also selects the trigger forms of stay and exit.
  const char* expected;  // what each side sees begin, "" for nothing
};

class PairRuleTest : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairRuleTest, BeginsAndEndsOnlyForPairsWithADynamicBody) {
  const PairCase& c = GetParam();
  // Two unit boxes sharing a face: touching without pushing each other.
  GameObject& a = Box("a", {.position = {0, 0}, .hasBody = c.aHasBody, .type = c.aKind, .trigger = c.aTrigger});
  GameObject& b = Box("b", {.position = {0, -1}, .hasBody = c.bHasBody, .type = c.bKind, .trigger = c.bTrigger});
  if (c.aHasBody) {
    // Without gravity a dynamic box keeps its place, so the shared face at y = -0.5 lasts through
    // all the steps, even for triggers, which would not hold it up.
    Body(a).SetGravityScale(0);
    Body(a).SetSimulated(c.aSimulated);
  }
  if (c.bHasBody) Body(b).SetGravityScale(0);
  Step(3);
  const std::string expected = c.expected;
  const Changes began = expected.empty() ? Changes{} : Changes{expected + ":b"};
  EXPECT_EQ(Log(a).Changes(), began);
  EXPECT_EQ(Log(b).Changes(), expected.empty() ? Changes{} : Changes{expected + ":a"});
  if (!expected.empty()) {
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: true for "trigger-enter", false for "enter".
    const bool trigger = expected.rfind("trigger", 0) == 0;
    // Of the three steps, the first raises the enter and the other two raise one stay each.
    EXPECT_EQ(Log(a).Count(trigger ? "trigger-stay" : "stay"), 2u) << "a stay after every later step";
  }

  a.transform().SetPosition({10, 10, 0});  // a transform move takes the body along at the next step
  Step();
  if (!expected.empty()) {
    const std::string exit = expected.rfind("trigger", 0) == 0 ? "trigger-exit" : "exit";
    EXPECT_EQ(Log(a).Changes(), (Changes{expected + ":b", exit + ":b"}));
  }
}

// A trigger does not replace the need for a dynamic body: the kinematic trigger against a static
// trigger stays silent. The last case would raise trigger-enter if its body were simulated, so its
// silence comes from that flag alone.
INSTANTIATE_TEST_SUITE_P(
    BodyKinds, PairRuleTest,
    ::testing::Values(PairCase{"DynamicStatic", true, Kind::Dynamic, false, true, false, Kind::Static, false, "enter"},
                      PairCase{"DynamicKinematic", true, Kind::Dynamic, false, true, true, Kind::Kinematic, false, "enter"},
                      PairCase{"KinematicStatic", true, Kind::Kinematic, false, true, false, Kind::Static, false, ""},
                      PairCase{"KinematicKinematic", true, Kind::Kinematic, false, true, true, Kind::Kinematic, false, ""},
                      PairCase{"StaticStatic", false, Kind::Static, false, true, false, Kind::Static, false, ""},
                      PairCase{"TriggerOnDynamicWithStaticTrigger", true, Kind::Dynamic, true, true, false, Kind::Static,
                               true, "trigger-enter"},
                      PairCase{"DynamicWithStaticTrigger", true, Kind::Dynamic, false, true, false, Kind::Static, true,
                               "trigger-enter"},
                      PairCase{"KinematicTriggerWithStaticTrigger", true, Kind::Kinematic, true, true, false,
                               Kind::Static, true, ""},
                      PairCase{"NotSimulated", true, Kind::Dynamic, true, false, false, Kind::Static, true, ""}),
    [](const auto& p) { return std::string(p.param.name); });

// How an established contact ends: at once for a change made outside a step (the side still
// active hears it), at the next step for a layer change.
struct EndCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture and reach the box and
  // ground through their parameters.
  void (*act)(GameObject& box, GameObject& ground);
  bool boxHearsExit;
  bool groundHearsExit;
  // True when the exit must be in the log before another step; false when it must be absent until
  // one has run.
  bool atOnce;
};

class ContactEndTest : public PhysicsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ContactEndTest, EndsWithAnExitToTheSideThatIsStillActive) {
  const EndCase& c = GetParam();
  // Set for all cases but felt only by the one that moves the box to layer 20. The rule is in
  // place before the contact begins, so the later layer change alone ends it.
  physics().IgnoreLayerCollision(20, 0);
  GameObject& ground = Ground();
  GameObject& box = Box("box", {.position = {0, 0.5f}});
  Step(2);
  ASSERT_EQ(Log(box).Changes(), Changes{"enter:ground"});

  // A plain reference would dangle in the case that destroys the box. An empty Ref is counted
  // below as zero exits, which matches a box that hears nothing.
  const Ref<ContactLog> boxLog = &Log(box);  // empty once the box is freed
  c.act(box, ground);
  if (!c.atOnce) {
    EXPECT_EQ(Log(ground).Count("exit"), 0u);
    Step();
  }
  EXPECT_EQ(boxLog ? boxLog->Count("exit") : 0u, c.boxHearsExit ? 1u : 0u);
  EXPECT_EQ(Log(ground).Count("exit"), c.groundHearsExit ? 1u : 0u);
  // Further steps make sure that a pair still touching, such as the box turned kinematic on the
  // ground, does not start a second contact.
  Step(3);
  EXPECT_EQ(Log(ground).Count("enter"), 1u) << "no contact begins again";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ContactEndTest,
    ::testing::Values(
        EndCase{"ColliderSwitchedOff", [](GameObject& b, GameObject&) { PhysicsTest::Shape(b).SetEnabled(false); }, true, true, true},
        EndCase{"OtherColliderSwitchedOff", [](GameObject&, GameObject& g) { PhysicsTest::Shape(g).SetEnabled(false); }, true, true,
                true},
        EndCase{"ObjectDeactivated", [](GameObject& b, GameObject&) { b.SetActive(false); }, false, true, true},
        EndCase{"ObjectDestroyed", [](GameObject& b, GameObject&) { GameObject::DestroyImmediate(b); }, false, true,
                true},
        EndCase{"SimulationOff", [](GameObject& b, GameObject&) { PhysicsTest::Body(b).SetSimulated(false); }, true, true, true},
        EndCase{"BecameKinematic", [](GameObject& b, GameObject&) { PhysicsTest::Body(b).SetBodyType(Kind::Kinematic); }, true, true,
                true},
        EndCase{"LayerNoLongerTouches", [](GameObject& b, GameObject&) { b.SetLayer(20); }, true, true, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, DestroyAtTheEndOfTheFrameEndsTheContact) {
  GameObject& ground = Ground();
  GameObject& box = Box("box", {.position = {0, 0.5f}});
  Step(2);
  GameObject::Destroy(box);
  EXPECT_EQ(Log(ground).Count("exit"), 0u) << "the object lives until the end of the frame";
  // Runs a whole frame rather than a bare physics step, because the delayed destruction takes
  // place at the frame's end.
  Frames(1);
  EXPECT_EQ(Log(ground).Changes(), (Changes{"enter:box", "exit:box"}));
}

TEST_F(PhysicsTest, BodyTypeChangeEndsContactsAndTheyBeginAgainNextStep) {
  GameObject& ground = Ground();
  GameObject& box = Box("box", {.position = {0, 0.5f}});
  Step(2);
  Body(box).SetBodyType(Kind::Kinematic);
  // Going back to dynamic without a step in between does not cancel the exit already raised, nor
  // does it raise an enter. The new enter needs a step to find the pair again.
  Body(box).SetBodyType(Kind::Dynamic);
  EXPECT_EQ(Log(ground).Changes(), (Changes{"enter:box", "exit:box"}));
  Step();
  EXPECT_EQ(Log(ground).Changes(), (Changes{"enter:box", "exit:box", "enter:box"}));
}

TEST_F(PhysicsTest, LayersAboveFifteenFilterAndARuntimeLayerChangeTakesEffect) {
  // Only the pair 21 and 23 is ignored, so the box on layer 20 first lands on the ground as usual.
  // Moving it to 21 later then takes away its support.
  physics().IgnoreLayerCollision(21, 23);
  GameObject& ground = Ground(23);
  GameObject& box = Box("box", {.position = {0, 0.6f}, .layer = 20});
  Step(30);
  EXPECT_EQ(Log(box).Changes(), Changes{"enter:ground"});
  EXPECT_GT(box.transform().position().y, 0.4f);

  box.SetLayer(21);
  Step(60);
  EXPECT_EQ(Log(box).Changes(), (Changes{"enter:ground", "exit:ground"}));
  EXPECT_LT(box.transform().position().y, -1.0f) << "falls through the ground";
  EXPECT_TRUE(Log(ground).Count("exit") == 1u);
}

TEST_F(PhysicsTest, StepOfZeroRaisesNothing) {
  Ground();
  GameObject& box = Box("box", {.position = {0, 0.5f}});
  Step(2);
  // Counts all events rather than the filtered changes, so a stay raised by the zero step would be
  // noticed too.
  const std::size_t before = Log(box).events.size();
  const Vec3 position = box.transform().position();
  physics().Step(0);
  EXPECT_EQ(Log(box).events.size(), before);
  EXPECT_EQ(box.transform().position(), position);
}

TEST_F(PhysicsTest, TriggerOnAChildReachesTheChildAndTheBodyObject) {
  GameObject& hero = Box("hero", {.position = {0, 5}});
  Body(hero).SetGravityScale(0);
  GameObject& sensor = GameObject::Create("sensor", &hero);
  sensor.AddComponent<ContactLog>();
  auto& circle = sensor.AddComponent<BoxCollider2D>();
  circle.SetTrigger(true);
  // The sensor reaches 1.5 to each side and the coin spans x = 1.25 to 1.75, so they overlap. The
  // hero's own box reaches only 0.5, so the entry in the hero's log must come from the child.
  circle.SetSize({3, 3});
  Box("coin", {.position = {1.5f, 5}, .size = {0.5f, 0.5f}, .hasBody = false, .trigger = true});
  Step();
  EXPECT_EQ(Log(sensor).Changes(), Changes{"trigger-enter:coin"});
  EXPECT_EQ(Log(hero).Changes(), Changes{"trigger-enter:coin"}) << "the body's object hears its child's contacts";
  EXPECT_EQ(circle.attachedRigidbody(), &Body(hero));
}

// One-way surfaces decide when the contact begins: from below the body passes (still raising
// enter and exit), from above it lands.
TEST_F(PhysicsTest, OneWaySurfaceLetsABodyThroughFromBelowAndHoldsItFromAbove) {
  GameObject& platform = Box("platform", {.position = {0, 2}, .size = {4, 0.2f}, .hasBody = false});
  platform.AddComponent<OneWaySurface2D>();
  GameObject& box = Box("box", {.position = {0, 0.5f}});
  Body(box).SetConstraints(kFreezeRotation);
  Body(box).SetVelocity({0, 9});
  float highest = 0;
  // Four seconds are enough to rise through the platform, fall back and settle. The platform's top
  // is at 2.1, so a unit box rests with its centre at 2.6.
  for (int i = 0; i < 240; ++i) {
    Step();
    highest = std::max(highest, box.transform().position().y);
  }
  EXPECT_GT(highest, 2.6f) << "went up through it";
  EXPECT_NEAR(box.transform().position().y, 2.6f, 0.05f) << "rests on top";
  const Changes seen = Log(platform).Changes();
  // Asserted, not just expected, because the lines below read the first event and the last enter,
  // which have to exist. The first is the touch on the way up, the last the landing.
  ASSERT_EQ(seen, (Changes{"enter:box", "exit:box", "enter:box"}));
  const ContactEvent& fromBelow = Log(platform).events.front();
  EXPECT_EQ(Vec2::Angle(Vec2::Down(), fromBelow.normal), 180.0f) << "touched from below";
  EXPECT_EQ(Vec2::Angle(Vec2::Down(), Log(platform).Last("enter")->normal), 0.0f) << "landed from above";
}

TEST_F(PhysicsTest, OneWaySurfaceWithAFullArcIsSolidFromBelow) {
  GameObject& platform = Box("platform", {.position = {0, 2}, .size = {4, 0.2f}, .hasBody = false});
  platform.AddComponent<OneWaySurface2D>().surfaceArc = 360;
  GameObject& box = Box("box", {.position = {0, 0.5f}});
  Body(box).SetVelocity({0, 9});
  float highest = 0;
  for (int i = 0; i < 60; ++i) {
    Step();
    highest = std::max(highest, box.transform().position().y);
  }
  // The platform's underside is at 1.9, which stops the centre of a unit box near 1.4; the rest is
  // slack for a slight overlap.
  EXPECT_LT(highest, 1.45f);
  EXPECT_EQ(Log(platform).Count("enter"), 1u);
}

}  // namespace
}  // namespace physicstest
