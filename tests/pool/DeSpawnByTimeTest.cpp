/*
 * Checks that a spawned copy goes back to its pool after a wait counted from its latest enable,
 * not from its creation. The tests step time to either side of the moment the wait should end and
 * read activeSelf, which turns false when the copy is parked.
 */
#include <gtest/gtest.h>

#include "engine/time/Clock.h"
#include "game/core/DeSpawnByTime.h"
#include "tests/pool/PoolFixture.h"

namespace {

using engine::GameObject;

/// Copies of "Effect" go back to the pool one second of game time after each spawn.
class DeSpawnByTimeTest : public pooltest::PoolTest {
 protected:
  std::shared_ptr<engine::Prefab> effect = Template("Effect", [](GameObject& root) {
    root.AddComponent<DeSpawnByTime>().time = 1.0f;
    return true;
  });
};

TEST_F(DeSpawnByTimeTest, ReturnsTheCopyAfterItsTime) {
  GameObject* copy = Pools().Spawn(effect, {});
  Seconds(0.9);
  EXPECT_TRUE(copy->activeSelf());
  Seconds(0.2);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(Pools().GetPool(effect)->inactiveCount(), 1u);
}

TEST_F(DeSpawnByTimeTest, RespawnRestartsTheWait) {
  GameObject* copy = Pools().Spawn(effect, {});
  Seconds(0.6);
  Pools().Despawn(*copy);
  EXPECT_EQ(Pools().Spawn(effect, {}), copy);
  // A wait left over from the first spawn would end 0.4 s into this step and hide the copy early.
  Seconds(0.6);
  EXPECT_TRUE(copy->activeSelf());  // 1.2 s since the first spawn, 0.6 s since this one
  Seconds(0.5);
  EXPECT_FALSE(copy->activeSelf());
}

TEST_F(DeSpawnByTimeTest, ReenablingTheComponentLeavesOneWait) {
  GameObject* copy = Pools().Spawn(effect, {});
  auto* timer = copy->GetComponent<DeSpawnByTime>();
  Seconds(0.6);
  timer->SetEnabled(false);
  timer->SetEnabled(true);
  // Enabling again at 0.6 s moves the end to 1.6 s: still active at 1.2, gone by 1.7.
  Seconds(0.6);
  EXPECT_TRUE(copy->activeSelf());
  Seconds(0.5);
  EXPECT_FALSE(copy->activeSelf());
}

TEST_F(DeSpawnByTimeTest, WaitsOnGameTime) {
  GameObject* copy = Pools().Spawn(effect, {});
  engine::Time::SetTimeScale(0);
  // With the scale at 0 these frames add nothing to the wait.
  Seconds(3);
  EXPECT_TRUE(copy->activeSelf());
  engine::Time::SetTimeScale(1);
  Seconds(1.1);
  EXPECT_FALSE(copy->activeSelf());
}

}  // namespace
