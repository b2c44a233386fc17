/*
 * Converts a held JSON value to an integer or text without coercion, and renders it as short text.
 */
#include "platform/analytics/RemoteValue.h"

namespace platform {

std::optional<std::int64_t> RemoteValue::AsInteger() const {
  if (value_.is_number_integer()) {
    // The library keeps non-negative literals as unsigned, so 9223372036854775808 would turn
    // negative in the conversion below.
    if (value_.is_number_unsigned() && value_.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
      return std::nullopt;
    }
    return value_.get<std::int64_t>();
  }
  return std::nullopt;
}

std::optional<std::string> RemoteValue::AsText() const {
  if (value_.is_string()) return value_.get<std::string>();
  return std::nullopt;
}

std::string RemoteValue::Describe() const {
  // With the replace handler, invalid UTF-8 does not make dump throw.
  std::string text = value_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() > 80) text = text.substr(0, 77) + "...";
  return text;
}

}  // namespace platform
