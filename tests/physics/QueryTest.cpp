/*
 * Checks ray casts, box casts and overlap queries against one fixed row of boxes. SetUp builds the
 * row before each test, and the cases rely on its exact positions and layers, so moving a box
 * changes the expected distances. The cast cases run through one parameterised test, while tie
 * order and overlaps have tests of their own. No test here steps the physics itself, so the
 * queries have to see objects as they were just placed.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "tests/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using namespace engine;

// A small scene: ground (layer 0, top at y = 0), a coin trigger at x = 2 (layer 9), a body that is
// not simulated at x = 3, a switched-off object at x = 4, a block at x = 5 (layer 8).
class QueryTest : public PhysicsTest {
 public:
  void SetUp() override {
    PhysicsTest::SetUp();
    Ground();
    Box("coin", {.position = {2, 0.5f}, .size = {0.5f, 0.5f}, .hasBody = false, .trigger = true, .layer = 9});
    // Spans x = 2.5 to 3.5. It has a body, unlike its neighbours, because simulation is switched
    // off on the body.
    Body(Box("ghost", {.position = {3, 0.5f}, .type = RigidbodyType2D::Static})).SetSimulated(false);
    Box("hidden", {.position = {4, 0.5f}, .hasBody = false}).SetActive(false);
    Box("block", {.position = {5, 0.5f}, .hasBody = false, .layer = 8});
  }
};

struct CastCase {
  const char* name;
  bool box;
  Vec2 origin;
  Vec2 size;
  Vec2 direction;
  float distance;
  LayerMask mask;
  const char* expected;  // "" for no hit
  float expectedDistance;
  Vec2 expectedNormal;
};

class CastTest : public QueryTest, public ::testing::WithParamInterface<CastCase> {};

TEST_P(CastTest, FindsTheNearestHitInTheMask) {
  const CastCase& c = GetParam();
  const RaycastHit2D hit = c.box ? Physics2D::BoxCast(c.origin, c.size, 0, c.direction, c.distance, c.mask)
                                 : Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask);
  // A miss leaves no object to compare, so the distance and normal checks below are skipped.
  if (std::string(c.expected).empty()) {
    EXPECT_FALSE(hit) << hit.gameObject()->name();
    return;
  }
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.gameObject()->name(), c.expected);
  EXPECT_NEAR(hit.distance, c.expectedDistance, 0.02f);
  EXPECT_NEAR(hit.normal.x, c.expectedNormal.x, 1e-5f);
  EXPECT_NEAR(hit.normal.y, c.expectedNormal.y, 1e-5f);
}

constexpr LayerMask kGround = LayerBit(0);
constexpr LayerMask kBlock = LayerBit(8);

INSTANTIATE_TEST_SUITE_P(
    Casts, CastTest,
    ::testing::Values(
        CastCase{"RayStartingInsideHitsAtZero", false, {5, 0.5f}, {}, {1, 0}, 10, kAllLayers, "block", 0, {-1, 0}},
        CastCase{"RaySkipsWhatIsNotInTheMask", false, {0, 0.5f}, {}, {1, 0}, 10, kBlock, "block", 4.5f, {-1, 0}},
        CastCase{"RaySkipsUnsimulatedAndInactive", false, {2.6f, 0.5f}, {}, {1, 0}, 10,
                 kAllLayers & ~kGround, "block", 1.9f, {-1, 0}},
        CastCase{"RayHitsATrigger", false, {0, 0.5f}, {}, {1, 0}, 10, kAllLayers & ~kGround, "coin", 1.75f, {-1, 0}},
        CastCase{"RayDownFindsTheGround", false, {0, 3}, {}, {0, -1}, 50, kGround, "ground", 3, {0, 1}},
        CastCase{"RayTooShortMisses", false, {0, 3}, {}, {0, -1}, 2, kGround, "", 0, {}},
        CastCase{"MaskWithNothingMisses", false, {0, 0.5f}, {}, {1, 0}, 10, LayerBit(30), "", 0, {}},
        CastCase{"BoxOverlappingAtTheStartHitsAtZero", true, {0, 0.45f}, {1, 1}, {0, -1}, 0.1f, kGround, "ground", 0,
                 {0, 1}},
        CastCase{"BoxSweptDownLands", true, {0, 0.6f}, {1, 1}, {0, -1}, 0.5f, kGround, "ground", 0.1f, {0, 1}},
        CastCase{"BoxSweptLeftFindsTheBlock", true, {6.5f, 0.5f}, {0.5f, 0.5f}, {-1, 0}, 10, kBlock, "block", 0.75f,
                 {1, 0}},
        CastCase{"BoxTooShortMisses", true, {0, 0.7f}, {1, 1}, {0, -1}, 0.1f, kGround, "", 0, {}}),
    [](const auto& p) { return std::string(p.param.name); });

// The cast box spans x = 8.0 to 8.2 and starts inside both targets (7.5 to 8.5 and 7.7 to 8.7).
// Both distances are 0, so distance cannot order them and creation order has to.
TEST_F(QueryTest, TiesAtZeroGoToTheColliderCreatedFirst) {
  Box("second", {.position = {8, 0.5f}, .hasBody = false, .layer = 5});
  Box("third", {.position = {8.2f, 0.5f}, .hasBody = false, .layer = 5});
  std::vector<RaycastHit2D> hits;
  ASSERT_EQ(Physics2D::BoxCastAll({8.1f, 0.5f}, {0.2f, 0.2f}, 0, {0, -1}, 0.1f, kAllLayers & ~kGround, hits), 2u);
  EXPECT_EQ(hits[0].gameObject()->name(), "second");
  EXPECT_EQ(hits[1].gameObject()->name(), "third");
  EXPECT_EQ(Physics2D::BoxCast({8.1f, 0.5f}, {0.2f, 0.2f}, 0, {0, -1}, 0.1f, kAllLayers & ~kGround).gameObject()->name(),
            "second");
}

TEST_F(QueryTest, OverlapsSeeCollidersSwitchedOnThisFrame) {
  EXPECT_EQ(Physics2D::OverlapPoint({4, 0.5f}), nullptr);
  GameObject* hidden = nullptr;
  std::vector<Collider2D*> all;
  // The area covers x = 2 to 5, which includes the hidden box at 3.5 to 4.5.
  Physics2D::OverlapBoxAll({3.5f, 0.5f}, {3, 0.2f}, 0, kAllLayers, all);
  for (Collider2D* c : all) EXPECT_NE(c->gameObject().name(), "hidden");
  for (GameObject* root : world().scene().roots()) {
    if (root->name() == "hidden") hidden = root;
  }
  ASSERT_NE(hidden, nullptr);
  // No step or frame runs between switching it on and the next query, so the query itself must
  // pick up the change.
  hidden->SetActive(true);
  Collider2D* found = Physics2D::OverlapPoint({4, 0.5f});
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->gameObject().name(), "hidden");
  // The coin's top is at 0.75 and the circle's centre at 1.2, a gap of 0.45: radius 0.5 reaches
  // it, 0.3 does not.
  EXPECT_EQ(Physics2D::OverlapCircle({2, 1.2f}, 0.5f, LayerBit(9))->gameObject().name(), "coin");
  EXPECT_EQ(Physics2D::OverlapCircle({2, 1.2f}, 0.3f, LayerBit(9)), nullptr);
}

}  // namespace
}  // namespace physicstest
