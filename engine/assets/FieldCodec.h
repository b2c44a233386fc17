#pragma once
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/EnumNames.h"
#include "engine/assets/FieldContext.h"
#include "engine/assets/FieldReaders.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {

/// How a template value becomes a field of type T, in two steps: Parse reads the JSON once when the
/// template loads (into `Parsed`, off the main thread for async loads), Apply writes it into each
/// new copy. A field type without a codec does not compile.
template <class T>
struct FieldCodec;

/// Values that are complete after parsing and simply copied into each copy.
template <class T>
struct PlainCodec {
  using Parsed = T;
  static constexpr bool kPlain = true;
  static bool Apply(T& field, const T& value, FieldApplyContext&) {
    field = value;
    return true;
  }
};

/// Values read by one of the strict readers of FieldReaders.h.
template <class T, bool (*Read)(const nlohmann::json&, T&, std::string&)>
struct ReaderCodec : PlainCodec<T> {
  static bool Parse(const nlohmann::json& j, T& out, FieldParseContext& c) { return Read(j, out, c.error); }
};

template <>
struct FieldCodec<bool> : ReaderCodec<bool, fieldread::ReadBool> {};
template <>
struct FieldCodec<std::string> : ReaderCodec<std::string, fieldread::ReadString> {};
template <>
struct FieldCodec<Vec2> : ReaderCodec<Vec2, fieldread::ReadVec2> {};
template <>
struct FieldCodec<Vec3> : ReaderCodec<Vec3, fieldread::ReadVec3> {};
template <>
struct FieldCodec<Color> : ReaderCodec<Color, fieldread::ReadColor> {};
template <>
struct FieldCodec<AnimationCurve> : ReaderCodec<AnimationCurve, fieldread::ReadCurve> {};

template <std::integral T>
  requires(!std::same_as<T, bool>)
struct FieldCodec<T> : PlainCodec<T> {
  static bool Parse(const nlohmann::json& j, T& out, FieldParseContext& c) {
    static_assert(sizeof(T) <= 4 || std::is_signed_v<T>, "64-bit unsigned fields are not supported");
    std::int64_t value = 0;
    if (!fieldread::ReadInteger(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), value, c.error)) {
      return false;
    }
    out = static_cast<T>(value);
    return true;
  }
};

template <std::floating_point T>
struct FieldCodec<T> : PlainCodec<T> {
  static bool Parse(const nlohmann::json& j, T& out, FieldParseContext& c) {
    double value = 0;
    if (!fieldread::ReadNumber(j, value, c.error)) return false;
    out = static_cast<T>(value);
    return true;
  }
};

/// Enums: an integer, or a value name when QR_ENUM named them.
template <class E>
  requires std::is_enum_v<E>
struct FieldCodec<E> : PlainCodec<E> {
  static bool Parse(const nlohmann::json& j, E& out, FieldParseContext& c) {
    using Underlying = std::underlying_type_t<E>;
    if constexpr (HasEnumNames<E>) {
      if (j.is_string()) {
        const std::string& text = j.get_ref<const std::string&>();
        std::string names;
        for (const auto& entry : QrEnumNames(E{})) {
          if (entry.name == text) {
            out = entry.value;
            return true;
          }
          names += (names.empty() ? "" : ", ") + std::string(entry.name);
        }
        c.error = "unknown value " + fieldread::Describe(j) + " (one of " + names + ")";
        return false;
      }
    }
    Underlying value{};
    if (!FieldCodec<Underlying>::Parse(j, value, c)) return false;
    out = static_cast<E>(value);
    return true;
  }
};

/// Lists: a JSON array of values of the element type.
template <class E>
struct FieldCodec<std::vector<E>> {
  using Parsed = std::vector<typename FieldCodec<E>::Parsed>;
  static bool Parse(const nlohmann::json& j, Parsed& out, FieldParseContext& c) {
    if (!j.is_array()) {
      c.error = "expected an array, got " + fieldread::Describe(j);
      return false;
    }
    out.clear();
    out.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      typename FieldCodec<E>::Parsed item{};  // not out[i]: std::vector<bool> hands out proxies
      if (!FieldCodec<E>::Parse(j[i], item, c)) {
        c.error = "item " + std::to_string(i) + ": " + c.error;
        return false;
      }
      out.push_back(std::move(item));
    }
    return true;
  }
  static bool Apply(std::vector<E>& field, const Parsed& value, FieldApplyContext& c) {
    if constexpr (requires { FieldCodec<E>::kPlain; }) {
      field = value;
      return true;
    } else {
      std::vector<E> items(value.size());
      for (std::size_t i = 0; i < value.size(); ++i) {
        E item{};
        if (!FieldCodec<E>::Apply(item, value[i], c)) {
          c.error = "item " + std::to_string(i) + ": " + c.error;
          return false;
        }
        items[i] = std::move(item);
      }
      field = std::move(items);
      return true;
    }
  }
};

/// References to objects of the same template by path from its root ("" = the root itself,
/// "child/grandchild"); null for none. The path is checked when the template loads; a component
/// reference also needs that object to carry such a component when the copy is built.
template <class T>
struct FieldCodec<Ref<T>> {
  using Parsed = int;  // object index, -1 for none
  static bool Parse(const nlohmann::json& j, int& out, FieldParseContext& c) {
    if (j.is_null()) {
      out = -1;
      return true;
    }
    if (!j.is_string()) {
      c.error = "expected an object path or null, got " + fieldread::Describe(j);
      return false;
    }
    out = c.FindObject(j.get_ref<const std::string&>());
    if (out < 0) c.error = "no object at path " + j.dump() + " in this template";
    return out >= 0;
  }
  static bool Apply(Ref<T>& field, int index, FieldApplyContext& c) {
    if (index < 0) {
      field = Ref<T>();
      return true;
    }
    GameObject* object = c.ObjectAt(index);
    if constexpr (std::is_same_v<T, GameObject>) {
      field = Ref<T>(object);
    } else {
      T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
      if (component == nullptr) {
        c.error = "object '" + c.PathAt(index) + "' has no component of the referenced type";
        return false;
      }
      field = Ref<T>(component);
    }
    return true;
  }
};

/// Assets by path ("Template/Coin", "CSV/Score"), loaded with the template; null for none.
template <class T>
struct FieldCodec<std::shared_ptr<const T>> : PlainCodec<std::shared_ptr<const T>> {
  static bool Parse(const nlohmann::json& j, std::shared_ptr<const T>& out, FieldParseContext& c) {
    if (j.is_null()) {
      out.reset();
      return true;
    }
    if (!j.is_string()) {
      c.error = "expected an asset path or null, got " + fieldread::Describe(j);
      return false;
    }
    std::string loadError;
    out = std::static_pointer_cast<const T>(c.LoadAsset(typeid(T), j.get_ref<const std::string&>(), loadError));
    if (out) return true;
    c.error = loadError.empty() ? "asset " + j.dump() + " not found" : "asset " + j.dump() + ": " + loadError;
    return false;
  }
};

}  // namespace engine
