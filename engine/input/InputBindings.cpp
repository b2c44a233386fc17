/*
 * Maps key and gamepad codes to game buttons through two tables indexed by code. An entry holds
 * the button's value, or a negative number when the code is unbound. A code thus has at most one
 * button, while a button may have many codes. Codes outside a table are ignored when binding and
 * report no button when looked up.
 */
#include "engine/input/InputBindings.h"

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_scancode.h>

namespace engine {

InputBindings InputBindings::Defaults() {
  InputBindings b;
  // Scancodes name physical key positions, so A, D, W and S keep their shape on other keyboard
  // layouts. AC_BACK is what SDL reports for the Android back button.
  const struct {
    int code;
    InputButton button;
  } keys[] = {
      {SDL_SCANCODE_LEFT, InputButton::Left},   {SDL_SCANCODE_A, InputButton::Left},
      {SDL_SCANCODE_RIGHT, InputButton::Right}, {SDL_SCANCODE_D, InputButton::Right},
      {SDL_SCANCODE_SPACE, InputButton::Jump},  {SDL_SCANCODE_UP, InputButton::Jump},
      {SDL_SCANCODE_W, InputButton::Jump},      {SDL_SCANCODE_X, InputButton::Shoot},
      {SDL_SCANCODE_J, InputButton::Shoot},     {SDL_SCANCODE_DOWN, InputButton::Down},
      {SDL_SCANCODE_S, InputButton::Down},      {SDL_SCANCODE_ESCAPE, InputButton::Pause},
      {SDL_SCANCODE_AC_BACK, InputButton::Pause},
  };
  for (const auto& k : keys) b.BindKey(k.code, k.button);
  const struct {
    int code;
    InputButton button;
  } pads[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, InputButton::Left}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, InputButton::Right},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, InputButton::Down}, {SDL_CONTROLLER_BUTTON_A, InputButton::Jump},
      {SDL_CONTROLLER_BUTTON_B, InputButton::Shoot},        {SDL_CONTROLLER_BUTTON_X, InputButton::Shoot},
      {SDL_CONTROLLER_BUTTON_START, InputButton::Pause},    {SDL_CONTROLLER_BUTTON_BACK, InputButton::Pause},
  };
  for (const auto& p : pads) b.BindGamepadButton(p.code, p.button);
  return b;
}

void InputBindings::BindKey(int scancode, InputButton button) {
  // Binding a bound key replaces its button. Values are kept in a signed byte, so InputButton
  // values must stay within 0..127: a larger one would not survive the cast.
  if (scancode >= 0 && scancode < kKeyCount) keys_[static_cast<std::size_t>(scancode)] = static_cast<std::int8_t>(button);
}

void InputBindings::UnbindKey(int scancode) {
  if (scancode >= 0 && scancode < kKeyCount) keys_[static_cast<std::size_t>(scancode)] = -1;
}

std::optional<InputButton> InputBindings::ForKey(int scancode) const {
  // The range is checked first, since the table may only be read with a valid index.
  if (scancode < 0 || scancode >= kKeyCount || keys_[static_cast<std::size_t>(scancode)] < 0) {
    return std::nullopt;
  }
  return static_cast<InputButton>(keys_[static_cast<std::size_t>(scancode)]);
}

void InputBindings::BindGamepadButton(int gamepadButton, InputButton button) {
  // Gamepad codes have their own table, so the same number can mean different buttons on a key and
  // on a pad.
  if (gamepadButton >= 0 && gamepadButton < kGamepadButtonCount) {
    pads_[static_cast<std::size_t>(gamepadButton)] = static_cast<std::int8_t>(button);
  }
}

void InputBindings::UnbindGamepadButton(int gamepadButton) {
  if (gamepadButton >= 0 && gamepadButton < kGamepadButtonCount) pads_[static_cast<std::size_t>(gamepadButton)] = -1;
}

// Follows the same rules as ForKey, on the gamepad table.
std::optional<InputButton> InputBindings::ForGamepadButton(int gamepadButton) const {
  if (gamepadButton < 0 || gamepadButton >= kGamepadButtonCount ||
      pads_[static_cast<std::size_t>(gamepadButton)] < 0) {
    return std::nullopt;
  }
  return static_cast<InputButton>(pads_[static_cast<std::size_t>(gamepadButton)]);
}

// The tables are indexed by code, not by button, so finding a button's bindings takes a full scan
// of both. With the default bindings, clearing Jump frees Space, Up, W and gamepad A and leaves
// the other buttons alone.
void InputBindings::ClearButton(InputButton button) {
  const auto code = static_cast<std::int8_t>(button);
  for (auto& k : keys_) {
    if (k == code) k = -1;
  }
  for (auto& p : pads_) {
    if (p == code) p = -1;
  }
}

}  // namespace engine
