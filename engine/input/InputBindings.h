#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "engine/input/InputButton.h"

namespace engine {

/// Which keys (SDL scancodes: physical positions, so WASD stays put on any layout) and gamepad
/// buttons (SDL game-controller buttons) drive which pad button. Several keys may drive one button;
/// a key drives at most one. Defaults: arrows and A/D move, Space, Up and W jump, X and J shoot,
/// Down and S go down, Escape (and Android's back key) pause; gamepad d-pad and left stick move,
/// A jumps, B and X shoot, Start and Back pause.
class InputBindings {
 public:
  static constexpr int kKeyCount = 512;
  static constexpr int kGamepadButtonCount = 32;

  /// No bindings at all; Defaults() gives the usual set.
  InputBindings() {
    keys_.fill(-1);
    pads_.fill(-1);
  }
  static InputBindings Defaults();

  void BindKey(int scancode, InputButton button);
  void UnbindKey(int scancode);
  std::optional<InputButton> ForKey(int scancode) const;
  void BindGamepadButton(int gamepadButton, InputButton button);
  void UnbindGamepadButton(int gamepadButton);
  std::optional<InputButton> ForGamepadButton(int gamepadButton) const;
  /// Removes every key and gamepad button driving `button`.
  void ClearButton(InputButton button);

  /// How far the left stick must lean (0..1) to press a direction; it releases below 60% of that.
  float stickThreshold = 0.5f;

 private:
  std::array<std::int8_t, kKeyCount> keys_{};
  std::array<std::int8_t, kGamepadButtonCount> pads_{};
};

}  // namespace engine
