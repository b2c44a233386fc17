#include "game/ui/LoadingPanel.h"

#include <string>
#include <utility>

#include "engine/scene/GameObject.h"
#include "game/core/GameManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiServices.h"

namespace {

constexpr const char* kDots[] = {"Loading.", "Loading..", "Loading..."};

}  // namespace

void LoadingPanel::Awake() {
  GameManager* manager = GameManager::Instance();
  if (manager == nullptr) return;
  if (manager->Map() == 1) {
    // A new player: map 1 loads behind the animation and opens at its end.
    manager->SetMap(1);
    manager->PreLoadMapAsync(1);
    eventCurrent = [] {
      if (GameManager* session = GameManager::Instance()) session->LoadMap(1);
    };
  } else {
    eventCurrent = [] {
      if (UIManager* panels = UIManager::Instance()) panels->SetActiveMainPanel(true);
    };
  }
}

void LoadingPanel::OnEnable() {
  StartCoroutine(DressHero());
  UiServices::Current().SetLoadingShowing(true);
  StartCoroutine(CountDots());
}

void LoadingPanel::OnDisable() {
  // Taken down before its end (a map opened directly): app-open ads must not wait for it for good.
  UiServices::Current().SetLoadingShowing(false);
}

void LoadingPanel::SetCallBackLoading(Action callback, Action eventStartLoading) {
  if (callback) eventCurrent = std::move(callback);
  if (eventStartLoading) eventStartLoading();
}

void LoadingPanel::OpenTransitionPanel() {
  if (UIManager* panels = UIManager::Instance()) panels->SetActiveTransitionPanel();
}

void LoadingPanel::EndLoading() {
  UiServices::Current().SetLoadingShowing(false);
  if (eventCurrent) eventCurrent();
  // Even without an end action the screen must not stay up for good.
  StartCoroutine(HideAtEndOfFrame());
}

void LoadingPanel::PlayLoop(const char* animation) {
  if (skeletonQuimo && skeletonQuimo->state() != nullptr) skeletonQuimo->state()->SetAnimation(0, animation, true);
}

engine::Routine LoadingPanel::DressHero() {
  co_await engine::WaitForSeconds{kSkinDelay};
  GameManager* manager = GameManager::Instance();
  if (manager == nullptr || !skeletonQuimo) co_return;
  const int trial = manager->GetIDTrySkin();
  // The new skin rebuilds the skeleton: it goes on with what it was playing.
  const std::string playing(skeletonQuimo->AnimationName());
  manager->ChangeSkinGraphic(trial >= 0 ? trial : manager->GetCurrentSkinEquip(), *skeletonQuimo);
  if (!playing.empty()) PlayLoop(playing.c_str());
}

engine::Routine LoadingPanel::CountDots() {
  if (textLoading) textLoading->text = "Loading";
  for (int dot = 0;; dot = (dot + 1) % 3) {
    co_await engine::WaitForSeconds{kDotSeconds};
    if (textLoading) textLoading->text = kDots[dot];
  }
}

engine::Routine LoadingPanel::HideAtEndOfFrame() {
  co_await engine::EndOfFrame{};
  gameObject().SetActive(false);
}
