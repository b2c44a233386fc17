/*
 * Builds the interface in one pass: a camera of its own, a canvas scaled to the screen's shape,
 * then the panels under that canvas. BuildGameUi runs the steps in order of need, since the layout
 * functions take both the canvas and the UIManager and fill the latter with their panels. What
 * other code needs later, the camera and two spawn templates, is stored in GameManager. The
 * loading panel is switched on only at the end, because its animation leads on to the other
 * screens.
 */
#include "game/ui/GameUi.h"

#include "engine/app/World.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasScaler.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "game/core/CanvasScaleMatch.h"
#include "game/core/GameManager.h"
#include "game/ui/AnimNoti.h"
#include "game/ui/ButtonDownInGameplay.h"
#include "game/ui/ButtonLevel.h"
#include "game/ui/ButtonMoney.h"
#include "game/ui/FalseLevelPanel.h"
#include "game/ui/FireworkBursts.h"
#include "game/ui/GamePlayPanel.h"
#include "game/ui/GameUiLayout.h"
#include "game/ui/LoadingAnimation.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/MainPanel.h"
#include "game/ui/NotiBoardInGame.h"
#include "game/ui/PausePanel.h"
#include "game/ui/RevivePanel.h"
#include "game/ui/SelectLevelPanel.h"
#include "game/ui/StarInButtonSelectLevel.h"
#include "game/ui/StarUI.h"
#include "game/ui/TextBonusCore.h"
#include "game/ui/TextCoinAnim.h"
#include "game/ui/TransitionPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiKit.h"
#include "game/ui/VictoryPanel.h"
#include "game/ui/ads/AdOverlay.h"

using engine::GameObject;

namespace {

// Landscape screens from 21:9 to 16:9 keep the reference height, 4:3 keeps its width.
constexpr engine::Vec2 kMatch{1, 0};
// Height over width, paired with kMatch by position: 9 / 16 = 0.5625 goes with 1 (match height)
// and 3 / 4 = 0.75 with 0 (match width). The reference size of 1280 by 720 sits exactly on the
// first.
constexpr engine::Vec2 kRatios{0.5625f, 0.75f};

engine::Camera& MakeCamera() {
  GameObject& object = GameObject::Create("UI Camera");
  object.transform().SetPosition({1000, 0, -10});
  auto& camera = object.AddComponent<engine::Camera>();
  camera.depth = 10;
  camera.cullingMask = 0;  // only its canvas
  return camera;
}

GameObject& MakeCanvas(engine::Camera& camera) {
  GameObject& object = GameObject::Create("Canvas");
  auto& scaler = object.AddComponent<engine::CanvasScaler>();
  scaler.SetReferenceResolution({1280, 720});
  // Starts at the wide-screen value, the same as kMatch's first; CanvasScaleMatch then receives
  // this scaler along with both pairs.
  scaler.SetMatchWidthOrHeight(1);
  auto& fit = object.AddComponent<CanvasScaleMatch>();
  fit.canvasScaler = &scaler;
  fit.match = kMatch;
  fit.size = kRatios;
  object.AddComponent<engine::Canvas>().worldCamera = &camera;
  return object;
}

// All six pictures share one spot, 44 units left of the centre, and none is hidden here.
// TextCoinAnim gets a reference to each, with the amount's text beside them.
std::shared_ptr<const engine::Prefab> RewardLabelTemplate() {
  return engine::Prefab::FromBuilder("TextCoin", [](GameObject& root) {
    root.AddComponent<engine::RectTransform>().SetSizeDelta({150, 56});
    auto& label = root.AddComponent<TextCoinAnim>();
    // The label's fields hold objects rather than images, hence the step from the picture to its
    // gameObject.
    const auto icon = [&](const char* name, const char* sprite, engine::Vec2 size) {
      return &UiKit::Picture(name, root, sprite, {0.5f, 0.5f}, size, {-44, 0}).gameObject();
    };
    label.imageSmall = icon("Small", "world/coin", {26, 32});
    label.imageMedium = icon("Medium", "world/coin", {34, 42});
    label.imageBig = icon("Big", "world/coin", {42, 52});
    label.imageGrow = icon("Grow", "ui/icon_grow", {50, 50});
    label.imageFireFlower = icon("FireFlower", "ui/icon_flower", {50, 50});
    label.imageHearth = icon("Hearth", "player/heart", {50, 44});
    label.textCoin = &UiKit::Text("Text", root, "+0", {0.5f, 0.5f}, {100, 56}, {28, 0}, 36, engine::TextAnchor::MiddleLeft,
                                  UiKit::kGold);
    return true;
  });
}

// Unlike the reward label, this one uses a TextRenderer and adds no RectTransform, so it is sized
// for the map and not for the canvas: font size 0.45 here against 36 there.
std::shared_ptr<const engine::Prefab> ScoreTextTemplate() {
  return engine::Prefab::FromBuilder("TextBonusScore", [](GameObject& root) {
    auto& text = root.AddComponent<engine::TextRenderer>();
    text.fontSize = 0.45f;
    text.style.outline = 3;
    text.style.outlineColor = UiKit::kInk;
    text.color = {1, 0.95f, 0.4f, 1};
    root.AddComponent<TextBonusCore>().textScore = &text;
    return true;
  });
}

}  // namespace

// Data templates can use a type only once it is registered. The panels built in code add their
// components directly and don't depend on this list, so a type left out shows up only when data
// asks for it.
void RegisterUiComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<UIManager>();
  ComponentRegistry::Register<LoadingPanel>();
  ComponentRegistry::Register<LoadingAnimation>();
  ComponentRegistry::Register<TransitionPanel>();
  ComponentRegistry::Register<GamePlayPanel>();
  ComponentRegistry::Register<NotiBoardInGame>();
  ComponentRegistry::Register<AnimNoti>();
  ComponentRegistry::Register<TextCoinAnim>();
  ComponentRegistry::Register<TextBonusCore>();
  ComponentRegistry::Register<ButtonMoney>();
  ComponentRegistry::Register<ButtonDownInGameplay>();
  ComponentRegistry::Register<StarUI>();
  ComponentRegistry::Register<FireworkBursts>();
  ComponentRegistry::Register<VictoryPanel>();
  ComponentRegistry::Register<RevivePanel>();
  ComponentRegistry::Register<PausePanel>();
  ComponentRegistry::Register<FalseLevelPanel>();
  ComponentRegistry::Register<MainPanel>();
  ComponentRegistry::Register<SelectLevelPanel>();
  ComponentRegistry::Register<ButtonLevel>();
  ComponentRegistry::Register<StarInButtonSelectLevel>();
}

UIManager& BuildGameUi(engine::World& world) {
  (void)world;  // everything is made in the current world, which must be `world`
  RegisterUiComponents();
  // The manager has to exist by now: the camera and the templates below are stored in it.
  GameManager& manager = *GameManager::Instance();
  engine::Camera& camera = MakeCamera();
  manager.camUI = &camera;
  GameObject& canvas = MakeCanvas(camera);
  // A UIManager already in the scene is reused and receives the new panels; otherwise one is added
  // to the canvas. Either way rectCanvas is set to the canvas made here.
  UIManager& panels = UIManager::HasInstance() ? *UIManager::Instance() : canvas.AddComponent<UIManager>();
  panels.rectCanvas = canvas.GetComponent<engine::RectTransform>();

  // Later panels draw over earlier ones, so moving a line changes what covers what: pause, revive
  // and failed level lie over the HUD, and loading and transition lie over those.
  GameUiLayout::MainPanel(canvas, panels);
  GameUiLayout::SelectLevelPanel(canvas, panels);
  GameUiLayout::GamePlayPanel(canvas, panels);
  GameUiLayout::VictoryPanel(canvas, panels);
  GameUiLayout::PausePanel(canvas, panels);
  GameUiLayout::RevivePanel(canvas, panels);
  GameUiLayout::FalseLevelPanel(canvas, panels);
  GameUiLayout::LoadingPanel(canvas, panels);
  GameUiLayout::TransitionPanel(canvas, panels);
  GameUiLayout::NoticeBoard(canvas);
  panels.CreateInvisiblePanel(canvas);

  // The test network's ads draw over the whole interface.
  AdOverlay::Ensure();
  if (!manager.textSpawnCoin) manager.textSpawnCoin = RewardLabelTemplate();
  if (!manager.textBonusScore) manager.textBonusScore = ScoreTextTemplate();
  // Last, when every panel its animation reaches stands.
  panels.loadingPanel->SetActive(true);
  return panels;
}
