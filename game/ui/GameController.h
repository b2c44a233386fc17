#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/input/InputButton.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class BasePlayer;

/// The adapter between the controls and the body they drive (the hero, or the mount while riding):
/// the on-screen buttons, the keyboard and the gamepad all end in the operations below. Presses act
/// only while this component is enabled (the hero switches it off while dead, in a pipe or
/// winning); releases always act, so a direction let go meanwhile never sticks.
class GameController final : public engine::Component {
 public:
  /// The body driven (BasePlayer: the hero or the mount).
  engine::Ref<BasePlayer> _playerCl;

  /// Drives `player` from now on and tells it that these are its controls.
  void SetPlayer(BasePlayer* player);

  void ClickLeft();
  void ClickRight();
  void ClickJump();
  void ClickShoot();
  void ExitJump();
  void ExitRight();
  void ExitLeft();
  /// A finger slid off a direction button: release both directions.
  void ExitButton();
  void ExitShoot();

  /// Routes a pad press or release (keyboard, gamepad, a replayed recording) to the operations.
  void OnButton(engine::InputButton button, bool pressed);
  /// Wires an on-screen button: press, release and, for the directions, sliding off.
  void BindButton(engine::Button& button, engine::InputButton role);

  /// Makes the on-screen controls under `panel` (a canvas or one of its panels), laid out for the
  /// thumbs in landscape: left and right at the bottom left, jump and shoot at the bottom right,
  /// down above the directions, shown only while the hero stands over a pipe. Returns the
  /// controller on the new "Controls" object.
  static GameController& CreateOnScreenControls(engine::GameObject& panel);

  /// Listens to the pad (keys and gamepad, rebindable through the input system's bindings).
  void Awake() override;
  /// Binds the hero in the scene when nothing was bound.
  void Start() override;

  QR_FIELDS(GameController, _playerCl)
};
