/*
 * Converts JSON values into plain C++ values and refuses those that do not fit. The Read functions
 * declared in the header write to out only on success, so a failed read leaves the caller's value
 * alone. Vectors, curve keys and colours not given as text go through ReadFloats, which fills a
 * scratch array that its caller has preset with defaults. Fail and Describe word the messages, and
 * ReadCurve puts the position of the bad key in front.
 */
#include "engine/assets/FieldReaders.h"

#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::fieldread {
namespace {

bool Fail(std::string& error, std::string_view expected, const nlohmann::json& value) {
  error = "expected " + std::string(expected) + ", got " + Describe(value);
  return false;
}

// Reads `count` floats from an array of `minCount`..`count` numbers or from an object with the
// given keys; missing trailing entries keep what `out` holds.
bool ReadFloats(const nlohmann::json& value, std::size_t minCount, const std::vector<const char*>& keys,
                float* out, std::string& error, std::string_view expected) {
  if (value.is_array()) {
    if (value.size() < minCount || value.size() > keys.size()) return Fail(error, expected, value);
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (!value[i].is_number()) return Fail(error, expected, value);
      // Written as it goes, so a bad third item leaves the first two already changed. Callers
      // therefore pass a scratch array and copy from it only on true.
      out[i] = value[i].get<float>();
    }
    return true;
  }
  if (value.is_object()) {
    for (const auto& [key, item] : value.items()) {
      std::size_t i = 0;
      while (i < keys.size() && key != keys[i]) ++i;
      // i equal to keys.size() means no name matched, so a misspelt or extra key is refused rather
      // than ignored.
      if (i == keys.size() || !item.is_number()) return Fail(error, expected, value);
      out[i] = item.get<float>();
    }
    // Only the first minCount keys are required. For a colour those are r, g and b: an object with
    // just these passes and alpha keeps its preset, while one with r, g and a fails for want of b.
    for (std::size_t i = 0; i < minCount; ++i) {
      if (!value.contains(keys[i])) return Fail(error, expected, value);
    }
    return true;
  }
  return Fail(error, expected, value);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ReadKey(const nlohmann::json& value, AnimationCurve::Key& key, std::string& error) {
  float parts[4] = {0, 0, 0, 0};
  static const std::vector<const char*> kKeys = {"time", "value", "inTangent", "outTangent"};
  // [0.5, 2] gives time 0.5, value 2 and both tangents 0 from the preset above.
  if (!ReadFloats(value, 2, kKeys, parts, error, "a curve key {time, value, inTangent, outTangent}")) {
    return false;
  }
  key = {parts[0], parts[1], parts[2], parts[3]};
  return true;
}

}  // namespace

std::string Describe(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "bool " + value.dump();
    case nlohmann::json::value_t::string: {
      std::string text = value.dump();
      // dump() includes the quotes, so they count towards the 40. Longer text becomes its first 37
      // bytes plus the dots and loses its closing quote.
      if (text.size() > 40) text = text.substr(0, 37) + "...";
      return "string " + text;
    }
    case nlohmann::json::value_t::array: return "an array of " + std::to_string(value.size());
    case nlohmann::json::value_t::object: return "an object";
    default: return "number " + value.dump();
  }
}

bool ReadBool(const nlohmann::json& value, bool& out, std::string& error) {
  if (!value.is_boolean()) return Fail(error, "true or false", value);
  out = value.get<bool>();
  return true;
}

bool ReadInteger(const nlohmann::json& value, std::int64_t min, std::int64_t max, std::int64_t& out,
                 std::string& error) {
  const std::string expected = "an integer " + std::to_string(min) + ".." + std::to_string(max);
  if (value.is_number_integer()) {
    // The library can hold integers too large for int64. Without this check 18446744073709551615
    // would convert to -1 below and pass for a signed field. The cast needs max to be
    // non-negative.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(max)) {
      return Fail(error, expected, value);
    }
    const std::int64_t number = value.get<std::int64_t>();
    if (number < min || number > max) return Fail(error, expected, value);
    out = number;
    return true;
  }
  if (value.is_number_float()) {
    const double number = value.get<double>();
    // 3.0 is accepted as 3, while 3.5 fails because its floor is 3. NaN never equals anything, so
    // it fails the same test.
    if (std::floor(number) != number || number < static_cast<double>(min) || number > static_cast<double>(max)) {
      return Fail(error, expected, value);
    }
    out = static_cast<std::int64_t>(number);
    return true;
  }
  return Fail(error, expected, value);
}

bool ReadNumber(const nlohmann::json& value, double& out, std::string& error) {
  if (!value.is_number()) return Fail(error, "a number", value);
  out = value.get<double>();
  return true;
}

bool ReadString(const nlohmann::json& value, std::string& out, std::string& error) {
  if (!value.is_string()) return Fail(error, "a string", value);
  out = value.get<std::string>();
  return true;
}

bool ReadVec2(const nlohmann::json& value, Vec2& out, std::string& error) {
  float parts[2] = {0, 0};
  if (!ReadFloats(value, 2, {"x", "y"}, parts, error, "[x, y]")) return false;
  out = {parts[0], parts[1]};
  return true;
}

bool ReadVec3(const nlohmann::json& value, Vec3& out, std::string& error, float defaultZ) {
  // [1, 2] with a defaultZ of 5 gives (1, 2, 5), and so does an object without z.
  float parts[3] = {0, 0, defaultZ};
  if (!ReadFloats(value, 2, {"x", "y", "z"}, parts, error, "[x, y] or [x, y, z]")) return false;
  out = {parts[0], parts[1], parts[2]};
  return true;
}

bool ReadColor(const nlohmann::json& value, Color& out, std::string& error) {
  static constexpr std::string_view kExpected = "[r, g, b], [r, g, b, a] or \"#RRGGBB(AA)\"";
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return Fail(error, kExpected, value);
    float parts[4] = {1, 1, 1, 1};
    // Both allowed lengths leave an even number of digits after the #, so i + 1 stays inside the
    // text and part reaches at most 3. "#FF8000" gives 1, 128 / 255 (about 0.5), 0 and the preset
    // alpha of 1.
    for (std::size_t i = 1, part = 0; i < text.size(); i += 2, ++part) {
      const int high = HexDigit(text[i]);
      const int low = HexDigit(text[i + 1]);
      if (high < 0 || low < 0) return Fail(error, kExpected, value);
      parts[part] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
  }
  float parts[4] = {1, 1, 1, 1};
  if (!ReadFloats(value, 3, {"r", "g", "b", "a"}, parts, error, kExpected)) return false;
  out = {parts[0], parts[1], parts[2], parts[3]};
  return true;
}

bool ReadCurve(const nlohmann::json& value, AnimationCurve& out, std::string& error) {
  const nlohmann::json* keys = &value;
  if (value.is_object()) {
    if (value.size() != 1 || !value.contains("keys")) return Fail(error, "{\"keys\": [...]}", value);
    // Indexing a const object requires the key to exist, which the contains check has just
    // ensured.
    keys = &value["keys"];
  }
  if (!keys->is_array()) return Fail(error, "an array of curve keys", *keys);
  std::vector<AnimationCurve::Key> parsed;
  parsed.reserve(keys->size());
  for (std::size_t i = 0; i < keys->size(); ++i) {
    AnimationCurve::Key key;
    if (!ReadKey((*keys)[i], key, error)) {
      error = "key " + std::to_string(i) + ": " + error;
      return false;
    }
    parsed.push_back(key);
  }
  // Reached only when every key was read. Keys are handed over in file order, and an empty array
  // gives a curve built from no keys.
  out = AnimationCurve(std::move(parsed));
  return true;
}

}  // namespace engine::fieldread
