#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimAssets.h"
#include "engine/app/Display.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/rx/Subscription.h"
#include "engine/time/Clock.h"
#include "game/core/GameManager.h"
#include "game/core/RxManager.h"
#include "game/ui/GameUi.h"
#include "game/ui/UIManager.h"
#include "tests/map/MapFixture.h"
#include "tests/session/SessionFixture.h"
#include "tests/ui/FakeUiServices.h"
#include "tests/ui/UiDriver.h"

namespace uitest {

/// A headless world with the session manager, a stand-in hero, maps 1 to 3 and the game's whole
/// interface (built by the test with Build, so it can set saved progress first), on a 1280x720
/// screen. Ads, analytics and sound are recorded (services); notices are collected.
class UiWorld : public maptest::MapWorldTest {
 public:
  void SetUp() override {
    MapWorldTest::SetUp();
    engine::RegisterAnimAssets();
    engine::Display::Current().SetSize(1280, 720);
    engine::RenderSystem::Current().UseDevice(std::make_unique<engine::NullRenderDevice>());
    UiServices::Install(&services);
    for (int map = 1; map <= 3; ++map) WriteMap(map, maptest::PlayableMap(2).Json());
    heroObject = &engine::GameObject::Create("Hero");
    heroObject->SetTag("Player");
    heroObject->AddComponent<engine::BoxCollider2D>();
    hero = &heroObject->AddComponent<sessiontest::FakeHero>();
    manager = GameManager::Instance();
    notices_ = RxManager::ActionNotice.Subscribe([this](const std::string& text) { notices.push_back(text); });
  }

  /// The interface, as the bootstrap makes it: the game starts on the loading screen.
  void Build() { panels = &BuildGameUi(world()); }
  /// Builds, and lets the loading screen take a returning player (Map 2) to the main menu.
  void BuildToMainMenu() {
    manager->SetMap(2);
    Build();
    Until([&] { return On(panels->mainPanel) && !On(panels->loadingPanel) && !On(panels->transitionPanel); });
  }

  /// A fresh install played into map 1 from the loading screen.
  void PlayMap1() {
    Build();
    UntilPlaying(1);
  }
  /// Wins the map being played (flag reached) and runs until the victory panel is up.
  void WinToVictory() {
    manager->PlayerWinningMap();
    Until([&] { return On(panels->victoryPanel); });
  }
  template <class T>
  static T& Of(const engine::Ref<engine::GameObject>& panel) {
    return *panel->GetComponent<T>();
  }

  static bool On(const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeInHierarchy(); }
  /// Runs frames until `done` (at most 20 s of them).
  void Until(const std::function<bool()>& done) {
    for (int frame = 0; frame < 1200 && !done(); ++frame) Frames(1);
    ASSERT_TRUE(done()) << "still waiting after 1200 frames";
  }
  /// Runs until map `map` stands with the HUD on and nothing covering it.
  void UntilPlaying(int map) {
    Until([&] {
      return manager->IsPlayingMap() == map && manager->currentMap && manager->currentMap->PendingSectionCount() == 0 &&
             On(panels->gameplayPanel) && !On(panels->transitionPanel) && !On(panels->loadingPanel);
    });
  }
  /// Taps the element at `path` under the canvas and runs the frame that handles it.
  void Tap(const std::string& path) {
    engine::GameObject* element = FindUi(path);
    ASSERT_NE(element, nullptr) << path;
    ASSERT_TRUE(element->activeInHierarchy()) << path << " is not shown";
    QueueTap(*element);
    Frames(1);
  }
  /// True when `path` exists and is shown.
  static bool Shown(const std::string& path) {
    engine::GameObject* element = FindUi(path);
    return element != nullptr && element->activeInHierarchy();
  }
  /// Runs frames of real time with the game's clock as it stands.
  void RealSeconds(double seconds) { Seconds(seconds); }

  FakeUiServices services;
  engine::GameObject* heroObject = nullptr;
  sessiontest::FakeHero* hero = nullptr;
  GameManager* manager = nullptr;
  UIManager* panels = nullptr;
  std::vector<std::string> notices;

 private:
  engine::Subscription notices_;
};

}  // namespace uitest
