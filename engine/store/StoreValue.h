#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace engine {

/// One stored value: a 32-bit integer, a 32-bit float or a text. The alternative is the value's type;
/// a read of another type gets the caller's default.
using StoreValue = std::variant<std::int32_t, float, std::string>;

/// Type codes as written in the file; never renumber them, saved files hold these numbers.
enum class StoreType : int { Int = 1, Float = 2, Text = 3 };

inline StoreType TypeOf(const StoreValue& value) {
  switch (value.index()) {
    case 0: return StoreType::Int;
    case 1: return StoreType::Float;
    default: return StoreType::Text;
  }
}

}  // namespace engine
