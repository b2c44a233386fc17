/*
 * Subscribes to static channels inside one world and publishes again in a second one, to show that
 * the end of a world clears them.
 */
#include "game/core/RxManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/World.h"
#include "game/player/TypeOfPowerUpBullet.h"

namespace {

// Static channels outlive worlds; whatever one world subscribed must be gone in the next.
TEST(RxManagerReset, WholeRunSubscriptionsEndWithTheWorld) {
  std::vector<std::string> seen;
  {
    engine::World first;
    // Detach gives up the handle, so nothing in this test could end the subscription. Only the end
    // of the world is left to do it.
    RxManager::ActionNotice.Subscribe([&seen](const std::string& text) { seen.push_back(text); }).Detach();
    RxManager::PowerFlower.Subscribe([&seen](TypeOfPowerUpBullet) { seen.push_back("power"); }).Detach();
    RxManager::ActionNotice.OnNext("Coming Soon!");
  }
  engine::World second;
  RxManager::ActionNotice.OnNext("Not enough coin !");
  RxManager::PowerFlower.OnNext(TypeOfPowerUpBullet::Snow);
  EXPECT_EQ(seen, (std::vector<std::string>{"Coming Soon!"}));
  EXPECT_EQ(RxManager::ActionNotice.subscriberCount(), 0u);
}

}  // namespace
