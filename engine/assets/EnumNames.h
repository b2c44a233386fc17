#pragma once
#include <array>
#include <string_view>

#include "engine/assets/MacroForEach.h"

namespace engine {

template <class E>
struct EnumName {
  E value;
  std::string_view name;
};

/// True when QR_ENUM named the values of `E`, so templates may write them by name.
template <class E>
concept HasEnumNames = requires(E e) { QrEnumNames(e); };

}  // namespace engine

#define QR_ENUM_ENTRY(Type, value) ::engine::EnumName<Type>{Type::value, #value},

/// Names the values of an enum so template fields of that type accept "Walk" as well as 1:
///   enum class State { Idle, Walk };
///   QR_ENUM(State, Idle, Walk)           // next to the enum, in the same namespace
/// For an enum declared inside a class, write `friend QR_ENUM(State, Idle, Walk)` in that class.
#define QR_ENUM(Type, ...) \
  constexpr auto QrEnumNames(Type) { return std::array{QR_FOR_EACH(QR_ENUM_ENTRY, Type, __VA_ARGS__)}; }
