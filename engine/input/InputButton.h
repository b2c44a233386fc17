#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

/// The pad a side-scroller is played with, whatever drives it (on-screen buttons, keys, gamepad).
enum class InputButton : std::uint8_t { Left, Right, Jump, Shoot, Down, Pause };
constexpr int kInputButtonCount = 6;

/// "Left", "Right", "Jump", "Shoot", "Down", "Pause".
std::string_view InputButtonName(InputButton button);
std::optional<InputButton> ParseInputButton(std::string_view name);

}  // namespace engine
