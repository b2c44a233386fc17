/*
 * Records every lifecycle call of small probe components in a journal and compares the exact order
 * for a table of scripts. Each script builds objects, switches or destroys them and runs frames.
 * Separate tests cover references to destroyed objects, reparenting, rotation and component
 * lookups.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Component;
using engine::GameObject;

// Probes and scripts both write here. SetUp points it at the journal of the running test, which
// must happen before the first probe is created.
std::vector<std::string>* gJournal = nullptr;

/// Writes "<label>.<call>" for every lifecycle call it gets.
class Probe : public Component {
 public:
  explicit Probe(std::string label, bool startEnabled = true) : label_(std::move(label)) {
    // Disabling in the constructor comes before the component is awakened, so neither an enable
    // nor a disable call is recorded for it.
    if (!startEnabled) SetEnabled(false);
  }
  void Awake() override { Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start"); }
  void Update() override { Note("update"); }
  void LateUpdate() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  void Note(const char* call) { gJournal->push_back(label_ + "." + call); }
  std::string label_;
};

class LifecycleTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    gJournal = &journal;
  }
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
  std::vector<std::string> journal;
};

using Script = void (*)(LifecycleTest&);
struct LifecycleCase {
  const char* name;
  // A plain function pointer, so the scripts cannot capture anything. They get the fixture as an
  // argument and add their own markers through gJournal.
  Script script;
  std::vector<std::string> expected;
};

class LifecycleOrder : public LifecycleTest, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(LifecycleOrder, CallsArriveInOrder) {
  GetParam().script(*this);
  EXPECT_EQ(journal, GetParam().expected);
}

const LifecycleCase kCases[] = {
    {"AddedToActiveObjectThenOneFrame",
     [](LifecycleTest& t) {
       // Awake and OnEnable run inside AddComponent. Start waits for the next frame, where it
       // precedes the first Update.
       GameObject::Create("a").AddComponent<Probe>("a");
       t.Frames(1);
     },
     {"a.awake", "a.enable", "a.start", "a.update", "a.late"}},
    {"AddedToInactiveObjectGetsNothingUntilSwitchedOn",
     [](LifecycleTest& t) {
       GameObject& o = GameObject::Create("a");
       o.SetActive(false);
       // On an inactive object even Awake is held back. The marker proves that the calls come with
       // the switch and not with the frame before it.
       o.AddComponent<Probe>("a");
       t.Frames(1);
       gJournal->push_back("--on");
       o.SetActive(true);
       t.Frames(1);
     },
     {"--on", "a.awake", "a.enable", "a.start", "a.update", "a.late"}},
    {"DisabledComponentIsAwakenedButNeverStarted",
     [](LifecycleTest& t) {
       GameObject::Create("a").AddComponent<Probe>("a", false);
       t.Frames(2);
     },
     {"a.awake"}},
    {"SwitchedOffAndOnAgainLikeAPooledCopy",
     [](LifecycleTest& t) {
       GameObject& o = GameObject::Create("a");
       o.AddComponent<Probe>("a");
       t.Frames(1);
       // Disable and enable are reported at once, without a frame in between. Awake and Start are
       // not repeated, so state set up there carries over to the next use.
       o.SetActive(false);
       o.SetActive(true);
       o.SetActive(true);  // already on: nothing
       t.Frames(1);
     },
     {"a.awake", "a.enable", "a.start", "a.update", "a.late", "a.disable", "a.enable", "a.update", "a.late"}},
    {"ParentSwitchedOffDisablesSubtree",
     [](LifecycleTest&) {
       GameObject& parent = GameObject::Create("p");
       parent.AddComponent<Probe>("p");
       GameObject::Create("c", &parent).AddComponent<Probe>("c");
       // No frame has run yet, so there is no start in the journal. The parent hears of the switch
       // before its child.
       parent.SetActive(false);
     },
     {"p.awake", "p.enable", "c.awake", "c.enable", "p.disable", "c.disable"}},
    {"DestroyIsDeferredToEndOfFrameAndTopDown",
     [](LifecycleTest& t) {
       GameObject& parent = GameObject::Create("p");
       parent.AddComponent<Probe>("p");
       GameObject::Create("c", &parent).AddComponent<Probe>("c");
       t.Frames(1);
       // Destroy only queues the object: both probes still get a full update and late update in
       // the next frame. Then the parent gets disable and destroy before the child gets either.
       GameObject::Destroy(parent);
       gJournal->push_back("--queued");
       t.Frames(1);
     },
     {"p.awake", "p.enable", "c.awake", "c.enable", "p.start", "c.start", "p.update", "c.update", "p.late",
      "c.late", "--queued", "p.update", "c.update", "p.late", "c.late", "p.disable", "p.destroy", "c.disable",
      "c.destroy"}},
    {"EnabledLaterStartsThen",
     [](LifecycleTest& t) {
       auto& probe = GameObject::Create("a").AddComponent<Probe>("a", false);
       t.Frames(1);
       // Start was skipped in the first frame and is made up for in the first frame after
       // enabling.
       probe.SetEnabled(true);
       t.Frames(1);
     },
     {"a.awake", "a.enable", "a.start", "a.update", "a.late"}},
    {"DisabledComponentKeepsNoUpdateButObjectStillActive",
     [](LifecycleTest& t) {
       auto& probe = GameObject::Create("a").AddComponent<Probe>("a");
       t.Frames(1);
       probe.SetEnabled(false);
       t.Frames(1);
     },
     {"a.awake", "a.enable", "a.start", "a.update", "a.late", "a.disable"}},
};

INSTANTIATE_TEST_SUITE_P(Table, LifecycleOrder, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

/// Moves its object's first child out to the root when destroyed, like a rider stepping off.
class RescueChild : public Component {
 public:
  void OnDestroy() override {
    // Children are torn down after their parent's OnDestroy, so a child moved out here is no
    // longer part of the subtree being destroyed.
    if (GameObject* child = gameObject().GetChild(0)) child->SetParent(nullptr);
  }
};

TEST_F(LifecycleTest, ChildMovedOutByTeardownCallbackSurvives) {
  GameObject& vehicle = GameObject::Create("vehicle");
  vehicle.AddComponent<RescueChild>();
  GameObject& rider = GameObject::Create("rider", &vehicle);
  // A plain reference would dangle if the rider were destroyed too. The Ref can be tested first,
  // and ASSERT_TRUE stops the test before it is used.
  engine::Ref<GameObject> riderRef(rider);
  GameObject::Destroy(vehicle);
  Frames(1);
  ASSERT_TRUE(riderRef);
  EXPECT_EQ(riderRef->parent(), nullptr);
  EXPECT_TRUE(riderRef->activeInHierarchy());
}

TEST_F(LifecycleTest, RefTurnsFalseOnlyOnceDestructionRuns) {
  GameObject& o = GameObject::Create("a");
  auto& probe = o.AddComponent<Probe>("a");
  engine::Ref<GameObject> objectRef(o);
  engine::Ref<Probe> probeRef(probe);
  GameObject::Destroy(o);
  // Destruction is only queued here, so both references must still hold until the frame has run.
  EXPECT_TRUE(objectRef);
  EXPECT_TRUE(probeRef);
  Frames(1);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(probeRef.Get(), nullptr);
}

TEST_F(LifecycleTest, ReparentKeepsWorldPoseOrLocalPose) {
  GameObject& parent = GameObject::Create("p");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetLocalScale({2, 2, 1});
  GameObject& child = GameObject::Create("c");
  child.transform().SetPosition({12, 4, 0});

  // With true the world position stays and the local one is recomputed: (12 - 10) / 2 = 1 and 4 /
  // 2 = 2.
  child.SetParent(&parent, true);
  EXPECT_EQ(child.transform().position(), engine::Vec3(12, 4, 0));
  EXPECT_EQ(child.transform().localPosition(), engine::Vec3(1, 2, 0));

  GameObject& other = GameObject::Create("o");
  other.transform().SetLocalPosition({1, 1, 0});
  // With false the local position stays and the object moves in the world: 10 + 1 * 2 = 12 and 0 +
  // 1 * 2 = 2.
  other.SetParent(&parent, false);
  EXPECT_EQ(other.transform().localPosition(), engine::Vec3(1, 1, 0));
  EXPECT_EQ(other.transform().position(), engine::Vec3(12, 2, 0));
}

TEST_F(LifecycleTest, HalfTurnAboutVerticalAxisMirrorsChildren) {
  GameObject& hero = GameObject::Create("hero");
  hero.transform().SetPosition({5, 0, 0});
  GameObject& hand = GameObject::Create("hand", &hero);
  hand.transform().SetLocalPosition({1, 0.5f, 0});
  hero.transform().SetEulerAngles({0, 180, 0});
  // The half turn flips the hand's x offset from 1 to -1, so 5 - 1 = 4, and leaves its height
  // alone.
  EXPECT_EQ(hand.transform().position(), engine::Vec3(4, 0.5f, 0));
  EXPECT_NEAR(hero.transform().eulerAngles().y, 180.0f, 1e-3f);
}

TEST_F(LifecycleTest, ComponentLookupsCoverSelfParentsAndChildren) {
  GameObject& root = GameObject::Create("root");
  root.AddComponent<RescueChild>();
  GameObject& mid = GameObject::Create("mid", &root);
  GameObject& leaf = GameObject::Create("leaf", &mid);
  auto& probe = leaf.AddComponent<Probe>("leaf");
  EXPECT_EQ(leaf.GetComponentInParent<RescueChild>(), root.GetComponent<RescueChild>());
  EXPECT_EQ(root.GetComponentInChildren<Probe>(), &probe);
  // GetComponent looks at the object itself only, even though the child of mid has a probe.
  EXPECT_EQ(mid.GetComponent<Probe>(), nullptr);
  leaf.SetActive(false);
  // The search in children passes over inactive objects unless it is called with true.
  EXPECT_EQ(root.GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Probe>(true), &probe);
  EXPECT_EQ(mid.SiblingIndex(), 0);
}

}  // namespace
