/*
 * Turns button presses into calls on the current player body. Presses from the input system and
 * from the on-screen buttons meet in OnButton, which sends a press to a Click method and a release
 * to an Exit method. Clicks need this component enabled, but releases pass even when it is
 * disabled, so a button let go in that state still stops the body. Without a body, both do
 * nothing.
 */
#include "game/ui/GameController.h"

#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/RxManager.h"
#include "game/player/BasePlayer.h"
#include "game/player/PlayerController.h"

using engine::InputButton;
using engine::Vec2;

void GameController::Awake() {
  engine::InputSystem::Current().AddButtonListener(
      [this](InputButton button, bool pressed) { OnButton(button, pressed); }, this);
}

// A body given through SetPlayer before this point is kept; the scene is searched only when there
// is none.
void GameController::Start() {
  if (!_playerCl) SetPlayer(engine::Scene::Current().FindObjectOfType<PlayerController>());
}

// The link goes both ways, so the body can reach its controls. Passing null detaches the
// controller, and later presses are ignored.
void GameController::SetPlayer(BasePlayer* player) {
  _playerCl = player;
  if (player != nullptr) player->gamePlay = this;
}

void GameController::ClickLeft() {
  if (enabled() && _playerCl) _playerCl->UpdateMovementLeft();
}

void GameController::ClickRight() {
  if (enabled() && _playerCl) _playerCl->UpdateMovementRight();
}

void GameController::ClickJump() {
  if (enabled() && _playerCl) _playerCl->UpdateJumpping();
}

void GameController::ClickShoot() {
  if (enabled() && _playerCl) _playerCl->Shooting();
}

void GameController::ExitJump() {
  if (_playerCl) _playerCl->NotJumpping();
}

// The argument names the direction let go: 1 for right, -1 for left.
void GameController::ExitRight() {
  if (_playerCl) _playerCl->UpdateMovementUp(1);
}

void GameController::ExitLeft() {
  if (_playerCl) _playerCl->UpdateMovementUp(-1);
}

// Lets go of both directions, because the exit event doesn't say which one was held.
void GameController::ExitButton() {
  if (!_playerCl) return;
  _playerCl->UpdateMovementUp(-1);
  _playerCl->UpdateMovementUp(1);
}

void GameController::ExitShoot() {
  if (_playerCl) _playerCl->NotShooting();
}

void GameController::OnButton(InputButton button, bool pressed) {
  switch (button) {
    case InputButton::Left:
      pressed ? ClickLeft() : ExitLeft();
      break;
    case InputButton::Right:
      pressed ? ClickRight() : ExitRight();
      break;
    case InputButton::Jump:
      pressed ? ClickJump() : ExitJump();
      break;
    case InputButton::Shoot:
      pressed ? ClickShoot() : ExitShoot();
      break;
    case InputButton::Down:
    case InputButton::Pause:
      break;  // the pipe travel and the pause panel listen for these themselves
  }
}

void GameController::BindButton(engine::Button& button, InputButton role) {
  if (role == InputButton::Down || role == InputButton::Pause) {
    // Not the body's: hand them to the pad, where the pipe travel and the pause panel listen.
    button.AddPressListener([role] { engine::InputSystem::Current().QueueButton(role, true); }, this);
    button.AddReleaseListener([role] { engine::InputSystem::Current().QueueButton(role, false); }, this);
    return;
  }
  // The role is captured by value, since the listeners run long after this call has returned.
  button.AddPressListener([this, role] { OnButton(role, true); }, this);
  button.AddReleaseListener([this, role] { OnButton(role, false); }, this);
  // Sliding a finger off a direction button stops the walk at once. Jump and shoot have no such
  // listener and end on release.
  if (role == InputButton::Left || role == InputButton::Right) {
    button.AddExitListener([this] { ExitButton(); }, this);
  }
}

namespace {

// One row of the table below. An anchor of {1, 0} is the right-hand corner, so its buttons need a
// negative x to lie on the screen.
struct ButtonPlace {
  InputButton role;
  const char* name;
  const char* sprite;
  Vec2 anchor;    // corner of the screen the button follows
  Vec2 position;  // centre, from that corner, in canvas units
};

// Reference screen 1280 x 720: big targets near the thumbs, with room between them.
constexpr float kSize = 150;
constexpr float kTouchPadding = 18;
// Left and Right are 180 apart and 150 wide, leaving 30 between them. Down stands above the pair
// at their midpoint, (125 + 305) / 2 = 215.
constexpr ButtonPlace kPlaces[] = {
    {InputButton::Left, "ButtonLeft", "btn_left", {0, 0}, {125, 115}},
    {InputButton::Right, "ButtonRight", "btn_right", {0, 0}, {305, 115}},
    {InputButton::Jump, "ButtonJump", "btn_jump", {1, 0}, {-125, 125}},
    {InputButton::Shoot, "ButtonShoot", "btn_shoot", {1, 0}, {-305, 95}},
    {InputButton::Down, "ButtonDown", "btn_down", {0, 0}, {215, 285}},
};

}  // namespace

// Builds the buttons from the table under a root that fills the panel, and binds each to one new
// controller. The controller has no body yet; SetPlayer or Start supplies it.
GameController& GameController::CreateOnScreenControls(engine::GameObject& panel) {
  engine::GameObject& root = engine::GameObject::Create("Controls", &panel);
  root.AddComponent<engine::RectTransform>().Stretch();
  GameController& controller = root.AddComponent<GameController>();
  for (const ButtonPlace& place : kPlaces) {
    engine::GameObject& object = engine::GameObject::Create(place.name, &root);
    auto& rect = object.AddComponent<engine::RectTransform>();
    // Equal anchors pin the button to one corner, so it keeps its fixed size at any screen shape.
    rect.SetAnchors(place.anchor, place.anchor);
    rect.SetSize({kSize, kSize});
    rect.SetAnchoredPosition(place.position);
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = engine::AtlasLibrary::Current().FindSprite("ui", place.sprite);
    image.preserveAspect = true;
    image.raycastPadding = kTouchPadding;
    controller.BindButton(object.AddComponent<engine::Button>(), place.role);
    if (place.role == InputButton::Down) {
      object.SetActive(false);
      // The button starts hidden and follows this signal from then on. The captured reference is
      // tested first, so a signal that comes after the button is gone does nothing, and AddTo ties
      // the subscription to the controller.
      RxManager::SetActiveButtonDown.Subscribe([target = engine::Ref<engine::GameObject>(object)](bool show) {
        if (target) target->SetActive(show);
      }).AddTo(controller);
    }
  }
  return controller;
}
