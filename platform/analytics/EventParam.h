#pragma once
#include <cstdint>
#include <string_view>
#include <variant>

namespace platform {

/// A parameter value as the collector receives it: text, a whole number or a real number.
using EventValue = std::variant<std::string_view, std::int64_t, double>;

/// One named parameter of an event. Views only: the texts must live until the LogEvent call that
/// takes them returns (the service copies them then).
struct EventParam {
  std::string_view name;
  EventValue value;
};

}  // namespace platform
