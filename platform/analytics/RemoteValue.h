#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>

namespace platform {

/// One value of the remote configuration, as the configuration file holds it (a JSON value). The
/// readers only convert what is exactly of their kind: a whole number for AsInteger (never a
/// fraction, a text or a boolean), a text for AsText.
class RemoteValue {
 public:
  RemoteValue() = default;
  explicit RemoteValue(nlohmann::json value) : value_(std::move(value)) {}

  std::optional<std::int64_t> AsInteger() const;
  std::optional<std::string> AsText() const;
  /// The value as JSON text, for log lines.
  std::string Describe() const;

 private:
  nlohmann::json value_;
};

using RemoteValues = std::unordered_map<std::string, RemoteValue>;

}  // namespace platform
