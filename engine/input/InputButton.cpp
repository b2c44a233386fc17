/*
 * Converts pad buttons to and from their text names through one table indexed by enum value, so
 * the table's order must follow the enum's declaration order.
 */
#include "engine/input/InputButton.h"

#include <array>

namespace engine {
namespace {
constexpr std::array<std::string_view, kInputButtonCount> kNames = {"Left", "Right", "Jump", "Shoot", "Down", "Pause"};
}  // namespace

std::string_view InputButtonName(InputButton button) { return kNames[static_cast<std::size_t>(button)]; }

std::optional<InputButton> ParseInputButton(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<InputButton>(i);
  }
  return std::nullopt;
}

}  // namespace engine
