/*
 * Checks the life of a lazily created singleton: the first lookup finds a placed instance or makes
 * one, and later lookups return the same object. Once that object is destroyed, lookups warn and
 * return null until a new world begins. Object counts show whether a lookup created anything.
 */
#include "game/core/SingletonDontDestroy.h"

#include <gtest/gtest.h>

#include "engine/app/World.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::GameObject;
using engine::LogLevel;

// Passes itself as the template argument, so its instance and shutdown state belong to this type.
class TestManager final : public SingletonDontDestroy<TestManager> {};

constexpr const char* kTwoInstances =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the scene "
    "might fix it.";
constexpr const char* kAfterQuit =
    "[Singleton] Instance 'TestManager' already destroyed on application quit. Won't create again - returning null.";

class SingletonTest : public testsupport::WorldTest {
 protected:
  engine::LogCapture log;
};

TEST_F(SingletonTest, FirstLookupMakesANamedObjectOnce) {
  TestManager* first = TestManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name(), "[singleton]TestManager");
  EXPECT_EQ(TestManager::Instance(), first);
  EXPECT_EQ(world().scene().objectCount(), 1u);
}

TEST_F(SingletonTest, InstancePlacedInTheSceneIsFoundNotMade) {
  auto& placed = GameObject::Create("Managers").AddComponent<TestManager>();
  EXPECT_EQ(TestManager::Instance(), &placed);
  EXPECT_EQ(world().scene().objectCount(), 1u);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SingletonTest, TwoPlacedInstancesLogAnErrorAndOneIsReturned) {
  auto& a = GameObject::Create("a").AddComponent<TestManager>();
  auto& b = GameObject::Create("b").AddComponent<TestManager>();
  TestManager* found = TestManager::Instance();
  // Which of the two is returned is left open; only the error is fixed.
  EXPECT_TRUE(found == &a || found == &b);
  EXPECT_TRUE(log.Contains(kTwoInstances, LogLevel::Error));
}

TEST_F(SingletonTest, AfterItsObjectIsDestroyedLookupsWarnAndReturnNone) {
  GameObject::Destroy(TestManager::Instance()->gameObject());
  // Destruction takes effect as the frame runs, so the lookup must come after it.
  Frames(1);
  // Counted after the destruction, so an equal count later proves that the refused lookup made no
  // object.
  const std::size_t objects = world().scene().objectCount();
  EXPECT_EQ(TestManager::Instance(), nullptr);
  EXPECT_TRUE(log.Contains(kAfterQuit, LogLevel::Warning));
  EXPECT_EQ(world().scene().objectCount(), objects);
}

// Two worlds in a row, as two tests or two runs see them: the second starts with no instance and
// no shutdown flag.
TEST(SingletonWorlds, NextWorldStartsFresh) {
  // Declared outside the block to outlive the first world. It must then test false, even though a
  // new instance of the same type exists.
  engine::Ref<TestManager> old;
  {
    engine::World first;
    old = TestManager::Instance();
    GameObject::Destroy(old->gameObject());
    first.StepFrames(1);
    ASSERT_EQ(TestManager::Instance(), nullptr);
  }
  engine::World second;
  TestManager* fresh = TestManager::Instance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(old);
  EXPECT_EQ(fresh->gameObject().name(), "[singleton]TestManager");
}

}  // namespace
