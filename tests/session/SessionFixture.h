#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameManager.h"
#include "game/core/SessionHero.h"
#include "game/core/SessionPanels.h"
#include "game/core/map/Map.h"
#include "tests/map/MapFixture.h"

namespace sessiontest {

/// A hero that only records what the session asks of him.
class FakeHero final : public engine::Component, public SessionHero {
 public:
  int resets = 0;
  int skins = 0;
  bool noDie = false;
  std::vector<engine::GameObject*> flagRuns;

  // Registration follows the life of the component, so the session has no hero registered once
  // this object is destroyed.
  void Awake() override { SessionHero::Register(*this); }
  void OnDestroy() override { SessionHero::Unregister(*this); }

  engine::GameObject& HeroObject() override { return gameObject(); }
  void Reset() override {
    // A reset also ends the immunity granted by a win, so a test that checks `noDie` must do so
    // before the next reset.
    ++resets;
    noDie = false;
  }
  void SetSkin() override { ++skins; }
  void SetNoDie(bool value) override { noDie = value; }
  StockDropHero StockDropState() override { return {}; }
  void ReachFlag(engine::GameObject* runToPoint, float) override { flagRuns.push_back(runToPoint); }
};

/// Panels that record what the session opens, and close when a test says so.
class FakePanels final : public SessionPanels {
 public:
  std::vector<std::string> opened;
  // The two callbacks are stored, not called. The session stays in its waiting state until a test
  // calls them, which is how a test closes the prompt.
  Action rateClosed;
  Action giftDeclined;
  // Holds the number of the last map that failed to load. Nothing here sets it back to 0, so a
  // test that waits on it more than once has to clear it.
  int failedLoad = 0;

  void SetActiveGameplayPanel(bool active) override { opened.push_back(active ? "hud on" : "hud off"); }
  void SetActiveInvisiblePanel(bool active) override { opened.push_back(active ? "blocker on" : "blocker off"); }
  void ShowTransition() override { opened.push_back("transition"); }
  void ShowRate(Action onClose) override {
    opened.push_back("rate");
    rateClosed = std::move(onClose);
  }
  void ShowGiftForYou(const DataGiftForYou&, Action decline) override {
    opened.push_back("gift");
    giftDeclined = std::move(decline);
  }
  void ShowNewSkin(int idSkin) override { opened.push_back("new skin " + std::to_string(idSkin)); }
  void ShowGetGold() override { opened.push_back("get gold"); }
  void ShowVictory() override { opened.push_back("victory"); }
  void ShowRevive() override { opened.push_back("revive"); }
  void ShowFailedLevel() override { opened.push_back("failed level"); }
  void ShowMapLoadFailed(int map) override {
    opened.push_back("load failed");
    failedLoad = map;
  }

  // Looks through everything recorded so far, not just the latest entry. Tests that care about one
  // step clear `opened` before it.
  bool Has(const std::string& panel) const {
    for (const auto& name : opened) {
      if (name == panel) return true;
    }
    return false;
  }
};

/// A world with the session manager, a fake hero and fake panels, reading maps its tests write.
class SessionTest : public maptest::MapWorldTest {
 public:
  void SetUp() override {
    MapWorldTest::SetUp();
    // The session is handed the panels before the hero exists or a map is loaded, so nothing it
    // opens goes unrecorded.
    SessionPanels::Register(panels);
    heroObject = &engine::GameObject::Create("Hero");
    heroObject->SetTag("Player");
    heroBox = &heroObject->AddComponent<engine::BoxCollider2D>();
    hero = &heroObject->AddComponent<FakeHero>();
    manager = GameManager::Instance();
  }

  /// Loads a map and runs frames until its first section stands.
  void Load(int map) {
    // The old map may still stand for some frames after the request. Comparing the object rather
    // than the number keeps the wait from ending on it, even when the same map is loaded again.
    // Before the first load this is null.
    const engine::GameObject* previous = manager->currentObjectMap.Get();
    manager->LoadMap(map);
    Until([&] {
      return manager->currentMap && manager->currentObjectMap.Get() != previous &&
             manager->currentMap->PendingSectionCount() == 0;
    });
  }
  /// Runs frames until `done` (at most 10 s of frames).
  void Until(const std::function<bool()>& done) {
    // The condition is tested before each frame, so no frame runs if it already holds. On a
    // timeout the assertion leaves only this method and the calling test goes on, so later
    // failures may follow from this one.
    for (int frame = 0; frame < 600 && !done(); ++frame) Frames(1);
    ASSERT_TRUE(done()) << "still waiting after 600 frames";
  }
  // Needs a loaded map, because the reference is followed without a check.
  Map& map() { return *manager->currentMap; }

  FakePanels panels;
  engine::GameObject* heroObject = nullptr;
  engine::BoxCollider2D* heroBox = nullptr;
  FakeHero* hero = nullptr;
  GameManager* manager = nullptr;
};

}  // namespace sessiontest
