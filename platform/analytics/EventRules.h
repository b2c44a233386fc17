#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/analytics/EventParam.h"

namespace platform {

/// The limits the analytics collector holds every event to: a name (event or parameter) is a letter
/// followed by letters, digits or underscores, at most 40 characters; at most 25 parameters; a text
/// value at most 100 characters. User property names follow the same rule as names.
struct EventRules {
  static constexpr std::size_t kMaxNameLength = 40;
  static constexpr std::size_t kMaxParams = 25;
  static constexpr std::size_t kMaxTextLength = 100;

  static bool IsValidName(std::string_view name);
  /// Empty when the event keeps every limit; otherwise one sentence naming the event and what is
  /// wrong, for the log.
  static std::string Check(std::string_view eventName, std::span<const EventParam> params);
  /// The same for a user property and its text value.
  static std::string CheckUserProperty(std::string_view name, std::string_view value);
};

}  // namespace platform
