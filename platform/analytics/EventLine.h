#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/analytics/EventParam.h"

namespace platform {

/// A user property as it is attached to every later event.
using UserProperty = std::pair<std::string, std::string>;

/// Appends one event as a single JSON line (ending in '\n') to `out`:
///   {"time":<ms since 1970 UTC>,"name":"...","params":{...},"user":{...}}
/// Parameters and user properties appear in the order given; readers that care about the order
/// parse the object keys in text order.
void AppendEventLine(std::string& out, std::int64_t timeMillis, std::string_view name,
                     std::span<const EventParam> params, std::span<const UserProperty> userProperties);

}  // namespace platform
