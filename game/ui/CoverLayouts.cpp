// The screens that cover everything: the loading screen, the transition and the notice board.
#include "game/ui/GameUiLayout.h"
#include "game/ui/LoadingAnimation.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/NotiBoardInGame.h"
#include "game/ui/TransitionPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiKit.h"

using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using namespace UiAnchor;

namespace {

// Wider and taller than any screen from 4:3 to 21:9 in canvas units, so each half covers its side.
constexpr Vec2 kHalf{1100, 1400};
constexpr float kOverlap = 3;

}  // namespace

void GameUiLayout::LoadingPanel(GameObject& canvas, UIManager& panels) {
  GameObject& panel = UiKit::Panel("LoadingPanel", canvas);
  Scenery(panel);
  UiKit::Text("Title", panel, "QUIMO RUN", {0.5f, 1}, {700, 110}, {0, -120}, 86, TextAnchor::MiddleCenter, UiKit::kGold)
      .outline = 6;
  GameObject& track = UiKit::Node("Track", panel, kBottom, {1, 1}, {0, 100});
  UiKit::Picture("Brick", track, "world/brick", kBottom, {72, 72}, {-130, 36}).preserveAspect = false;
  GameObject& hero = HeroView(track, 0.5f, 0.5f, -520, 0, 150);
  auto& loading = panel.AddComponent<::LoadingPanel>();
  loading.skeletonQuimo = hero.GetComponent<engine::SkeletonGraphic>();
  loading.textLoading = &UiKit::Text("Loading", panel, "Loading", kCentre, {360, 60}, {-10, -10}, 40,
                                     TextAnchor::MiddleLeft);
  loading.textLoading->rectTransform().SetAnchoredPosition({70, -10});
  auto& animation = panel.AddComponent<LoadingAnimation>();
  animation.panel = &loading;
  animation.hero = &hero;
  animation.runFromX = -560;
  animation.runToX = 260;
  panels.loadingPanel = &panel;
}

void GameUiLayout::TransitionPanel(GameObject& canvas, UIManager& panels) {
  GameObject& panel = UiKit::Panel("TransitionPanel", canvas);
  auto& transition = panel.AddComponent<::TransitionPanel>();
  engine::Image& right = UiKit::Picture("Circle1", panel, "ui/transition_half", kCentre, kHalf);
  right.preserveAspect = false;
  right.raycastTarget = true;
  // Each reaches a hair past the middle, so the two never leave a seam between them.
  right.rectTransform().SetPivot({kOverlap / kHalf.x, 0.5f});
  right.rectTransform().SetAnchoredPosition({0, 0});
  engine::Image& left = UiKit::Picture("Circle2", panel, "ui/transition_half", kCentre, kHalf);
  left.preserveAspect = false;
  left.raycastTarget = true;
  // The same picture turned over about the middle of the screen: the emblem's two halves meet.
  left.rectTransform().SetPivot({kOverlap / kHalf.x, 0.5f});
  left.rectTransform().SetAnchoredPosition({0, 0});
  left.transform().SetLocalScale({-1, 1, 1});
  transition.imageCircle1 = &right.gameObject();
  transition.imageCircle2 = &left.gameObject();
  transition.rootLocalPoint = 1800;
  panels.transitionPanel = &panel;
}

void GameUiLayout::NoticeBoard(GameObject& canvas) {
  engine::Image& board = UiKit::Frame("NotiBoard", canvas, "ui/bar_back", {0.5f, 1}, {720, 76}, {0, -170});
  board.raycastTarget = false;
  auto& notice = board.gameObject().AddComponent<NotiBoardInGame>();
  notice.textNoti = &UiKit::Text("Text", board.gameObject(), "", kCentre, {680, 70}, {0, 0}, 30);
}
