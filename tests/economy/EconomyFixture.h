#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "game/core/CoinLabel.h"
#include "game/core/GameManager.h"
#include "game/core/RewardLabel.h"
#include "game/core/RxManager.h"
#include "tests/economy/RecordingPanels.h"
#include "tests/support/WorldTest.h"

namespace testsupport {

/// A reward label that remembers what it was told to show.
class RecordingRewardLabel final : public RewardLabel {
 public:
  void SetText(int numberCoin, TypeOfGiftSpin typeOfGift, TypeOfIconCoin type) override {
    shown = "+" + std::to_string(numberCoin) + " kind " + std::to_string(static_cast<int>(typeOfGift)) + " icon " +
            std::to_string(static_cast<int>(type));
  }
  std::string shown;
};

/// A coin counter that counts its redraws.
class CountingCoinLabel final : public CoinLabel {
 public:
  void Redraw() override { ++redraws; }
  int redraws = 0;
};

/// Marks the stocked items' copies.
class DroppedItem final : public engine::Component {};

/// A fresh world with the session manager, a recording panel manager, the notices published, and
/// templates for the reward label and the stocked items.
class EconomyTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    manager_ = GameManager::Instance();
    notices_ = RxManager::ActionNotice.Subscribe([this](const std::string& text) { notices.push_back(text); });
    manager_->textSpawnCoin = engine::Prefab::FromBuilder("TextCoin", [](engine::GameObject& root) {
      root.AddComponent<RecordingRewardLabel>();
      return true;
    });
    manager_->itemFireFlower = Item("FireFlowerItem");
    manager_->itemGrow = Item("GrowItem");
  }

  GameManager& Manager() { return *manager_; }
  static std::shared_ptr<const engine::Prefab> Item(const char* name) {
    return engine::Prefab::FromBuilder(name, [](engine::GameObject& root) {
      root.AddComponent<DroppedItem>();
      return true;
    });
  }
  /// Active dropped items whose name starts with `prefix`.
  static int ActiveCopies(const std::string& prefix) {
    std::vector<DroppedItem*> items;
    engine::Scene::Current().FindObjectsOfType(items);
    int count = 0;
    for (DroppedItem* item : items) count += item->gameObject().name().rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
  }
  void RealSeconds(double seconds) {
    engine::Time::SetTimeScale(0);  // rewards run on real time, also in a paused game
    Seconds(seconds);
  }

  RecordingPanels panels;
  std::vector<std::string> notices;

 private:
  GameManager* manager_ = nullptr;
  engine::Subscription notices_;
};

}  // namespace testsupport
