/*
 * Pins down how SmartPool hands out and takes back copies: one pool per template, a container
 * object for its copies, parked copies reused before new ones are made, and a counter that numbers
 * the new ones. The tests look from outside, at the copies, their parents and the pool's counts,
 * and read the journal where the order of lifecycle calls matters. Spawn creates the pool it
 * needs, so calling Init or Preload first is optional.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/core/PoolIdentify.h"
#include "tests/pool/PoolFixture.h"

namespace {

using engine::GameObject;
using engine::Quat;
using engine::Ref;
using engine::Vec3;
using pooltest::PoolTest;

TEST_F(PoolTest, FirstSpawnMakesTheContainerUnderThePoolObject) {
  GameObject* copy = Pools().Spawn(coin, {1, 2, 0});
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Coin_00");
  ASSERT_NE(copy->parent(), nullptr);
  EXPECT_EQ(copy->parent()->name(), "Coin_pool");
  EXPECT_EQ(copy->parent()->parent(), &Pools().gameObject());
  EXPECT_EQ(Pools().gameObject().name(), "[singleton]SmartPool");
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_EQ(copy->transform().position(), Vec3(1, 2, 0));
}

TEST_F(PoolTest, CopiesAreNumberedWithTwoDigitsUpToNine) {
  std::vector<std::string> names;
  for (int i = 0; i < 12; ++i) names.push_back(Pools().Spawn(coin, {})->name());
  // Twelve copies take the count past nine, to show that 10 follows 09 with no further padding.
  EXPECT_EQ(names, (std::vector<std::string>{"Coin_00", "Coin_01", "Coin_02", "Coin_03", "Coin_04", "Coin_05",
                                             "Coin_06", "Coin_07", "Coin_08", "Coin_09", "Coin_10", "Coin_11"}));
}

TEST_F(PoolTest, SpawnDespawnSpawnReturnsTheSameCopyAtTheNewPose) {
  GameObject* first = Pools().Spawn(coin, {1, 1, 0});
  Pools().Despawn(*first);
  EXPECT_FALSE(first->activeSelf());
  GameObject* second = Pools().Spawn(coin, {5, 6, 0}, Quat::Euler(0, 0, 90));
  EXPECT_EQ(second, first);
  EXPECT_TRUE(second->activeSelf());
  EXPECT_EQ(second->transform().position(), Vec3(5, 6, 0));
  EXPECT_EQ(second->transform().rotation(), Quat::Euler(0, 0, 90));
  // nextId counts copies made, not spawns: two spawns here, but one copy.
  EXPECT_EQ(Pools().GetPool(coin)->nextId(), 1);
}

TEST_F(PoolTest, DespawningTwiceParksTheCopyOnce) {
  GameObject* copy = Pools().Spawn(coin, {});
  Pools().Despawn(*copy);
  Pools().Despawn(*copy);
  EXPECT_EQ(Pools().GetPool(coin)->inactiveCount(), 1u);
  // Had the second despawn parked the copy again, both spawns would return the same object;
  // instead the second has to build Coin_01.
  GameObject* a = Pools().Spawn(coin, {});
  GameObject* b = Pools().Spawn(coin, {});
  EXPECT_EQ(a, copy);
  EXPECT_NE(b, copy);
  EXPECT_EQ(b->name(), "Coin_01");
}

TEST_F(PoolTest, DespawningAForeignObjectLogsAndDestroysIt) {
  GameObject& stray = GameObject::Create("Stray");
  Ref<GameObject> ref(stray);
  Pools().Despawn(stray);
  EXPECT_TRUE(log.Contains("Stray is not exist pool. It will be destroyed", engine::LogLevel::Error));
  // Destruction is queued, so the Ref is expected to turn false only after a frame.
  Frames(1);
  EXPECT_FALSE(ref);
}

TEST_F(PoolTest, ParkedCopyDestroyedFromOutsideIsNeverHandedOut) {
  GameObject* copy = Pools().Spawn(coin, {});
  Pools().Despawn(*copy);
  Ref<GameObject> parked(*copy);
  GameObject::Destroy(*copy);
  GameObject* replacement = Pools().Spawn(coin, {});  // same frame: destruction is only queued
  ASSERT_NE(replacement, copy);
  Frames(1);
  EXPECT_FALSE(parked);
  EXPECT_TRUE(replacement->activeSelf());
  // Coin_00 is gone and Coin_01, the replacement, is in use, so a new copy gets 02: the number of
  // a destroyed copy is not handed out again.
  EXPECT_EQ(Pools().Spawn(coin, {})->name(), "Coin_02");
}

TEST_F(PoolTest, TemplateCarryingPoolIdentifyKeepsItsOwn) {
  auto tagged = Template("Shot", [](GameObject& root) {
    root.AddComponent<PoolIdentify>();
    return true;
  });
  GameObject* copy = Pools().Spawn(tagged, {});
  EXPECT_TRUE(log.Contains("PoolIdentify exist in object: Shot_00", engine::LogLevel::Info));
  std::vector<PoolIdentify*> identities;
  copy->GetComponents(identities);
  // A count of one shows that no second component was added, and the despawn that follows shows
  // that the existing one is enough to find the pool.
  EXPECT_EQ(identities.size(), 1u);
  Pools().Despawn(*copy);
  EXPECT_EQ(Pools().GetPool(tagged)->inactiveCount(), 1u);
}

TEST_F(PoolTest, CopyMovedUnderAHiddenPanelStillComesBack) {
  GameObject& panel = GameObject::Create("panel");
  GameObject* label = Pools().Spawn(coin, {});
  label->SetParent(&panel);
  // Hiding the panel makes the copy inactive in the hierarchy while its own flag stays on, so
  // activeInHierarchy alone cannot tell a hidden copy from a parked one.
  panel.SetActive(false);
  Pools().Despawn(*label);
  EXPECT_EQ(label->parent(), Pools().GetPool(coin)->templateContainer());
  EXPECT_EQ(Pools().GetPool(coin)->inactiveCount(), 1u);
  EXPECT_EQ(Pools().Spawn(coin, {}), label);
  EXPECT_TRUE(label->activeInHierarchy());
}

TEST_F(PoolTest, InitMakesAPoolOnlyOnce) {
  EXPECT_TRUE(Pools().Init(coin, 5));
  EXPECT_FALSE(Pools().Init(coin, 5));
  EXPECT_FALSE(Pools().Init(nullptr, 5));
  EXPECT_EQ(Pools().GetPool(nullptr), nullptr);
  EXPECT_EQ(Pools().Spawn(nullptr, {}), nullptr);
  EXPECT_TRUE(log.Contains("no template", engine::LogLevel::Error));
}

TEST_F(PoolTest, PreloadFillsOnlyAPoolItMakes) {
  Pools().Preload(coin, 4);
  Pool* pool = Pools().GetPool(coin);
  EXPECT_EQ(pool->inactiveCount(), 4u);
  EXPECT_EQ(pool->nextId(), 4);
  GameObject* container = pool->templateContainer();
  ASSERT_EQ(container->childCount(), 4u);
  for (GameObject* child : container->children()) EXPECT_FALSE(child->activeSelf());
  // The pool already exists, so the second call adds nothing: the count stays at 4 and does not
  // become 8.
  Pools().Preload(coin, 4);
  EXPECT_EQ(pool->nextId(), 4);
  EXPECT_EQ(pool->inactiveCount(), 4u);
}

TEST_F(PoolTest, ReturnPoolParksCopiesStillUnderTheContainer) {
  GameObject* a = Pools().Spawn(coin, {});
  GameObject* b = Pools().Spawn(coin, {});
  GameObject* moved = Pools().Spawn(coin, {});
  GameObject& elsewhere = GameObject::Create("elsewhere");
  moved->SetParent(&elsewhere);
  // The copy moved elsewhere is no longer a child of the container, so it stays active: two are
  // parked out of three spawned.
  Pools().GetPool(coin)->ReturnPool();
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_TRUE(moved->activeSelf());
  EXPECT_EQ(Pools().GetPool(coin)->inactiveCount(), 2u);
}

TEST_F(PoolTest, TemplateThatCannotBeBuiltSpawnsNothing) {
  auto broken = engine::Prefab::FromBuilder("Broken", [](GameObject&) { return false; });
  const std::size_t before = world().scene().objectCount();
  EXPECT_EQ(Pools().Spawn(broken, {}), nullptr);
  // A failed build does not use up a number.
  EXPECT_EQ(Pools().GetPool(broken)->nextId(), 0);
  // Only the pool's own objects (the singleton and the container) were added.
  EXPECT_EQ(world().scene().objectCount(), before + 2);
}

TEST_F(PoolTest, ReusedCopyRunsItsEnableHandlingWithTheSpawnPoseEachTime) {
  GameObject* copy = Pools().Spawn(coin, {1, 1, 0});
  Frames(1);
  Pools().Despawn(*copy);
  Pools().Spawn(coin, {7, 3, 0});
  Frames(1);
  Pools().Despawn(*copy);
  Pools().Spawn(coin, {-2, 4, 0});
  // Start comes once, in the first frame of the copy's life, while each spawn enables it again.
  // The positions logged show that the pose is set before the copy is switched on.
  EXPECT_EQ(Take(), (std::vector<std::string>{"enable@1,1", "start", "disable", "enable@7,3", "disable",
                                              "enable@-2,4"}));
}

TEST_F(PoolTest, TemplateSwitchedOffIsSwitchedOnBySpawn) {
  auto dormant = engine::Prefab::FromBuilder(
      "Dormant",
      [](GameObject& root) {
        root.AddComponent<pooltest::SpawnProbe>();
        return true;
      },
      false);
  GameObject* copy = Pools().Spawn(dormant, {3, 3, 0});
  EXPECT_TRUE(copy->activeInHierarchy());
  // The enable at the spawn pose is the only entry: the template is built switched off, so nothing
  // is enabled earlier, and no frame has run to start the copy.
  EXPECT_EQ(Take(), (std::vector<std::string>{"enable@3,3"}));
}

}  // namespace
