/*
 * Reads typed members, property lists and tile data out of parsed Tiled JSON, reporting failure by
 * a false return and a message in the caller's error string. The typed readers share one pattern:
 * Find looks the member up, absence counts as success, and Fail words the message for a wrong
 * kind. ReadProperties and ReadTileData put a short-lived TiledFields over their node for the
 * plain members, then walk the nested array or text themselves. ReadProperties has ReadProperty
 * check an entry before merging it by name, while ReadTileData chooses between array and Base64,
 * and either must yield exactly the expected number of ids.
 */
#include "engine/tiled/TiledFields.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/tiled/TiledPath.h"

namespace engine::tiled {
namespace {

using Json = nlohmann::json;

// Depth of a nested value, counted without recursion so a hostile file cannot exhaust the stack.
int Depth(const Json& value, int limit) {
  // Each pending node carries its own depth. A scalar or an empty object counts 1, and {"a": {"b":
  // 1}} counts 3.
  std::vector<std::pair<const Json*, int>> stack{{&value, 1}};
  int deepest = 0;
  while (!stack.empty()) {
    const auto [node, depth] = stack.back();
    stack.pop_back();
    deepest = std::max(deepest, depth);
    // Stops at the first node past the limit, so the result then only tells that the limit is
    // exceeded, not the full depth.
    if (deepest > limit) return deepest;
    if (node->is_structured()) {
      for (const Json& child : *node) stack.emplace_back(&child, depth + 1);
    }
  }
  return deepest;
}

bool ReadProperty(const Json& entry, std::string_view file, const Limits& limits, Property& out, std::string& error) {
  if (!entry.is_object()) {
    error = "a property is " + DescribeKind(entry) + ", not an object";
    return false;
  }
  // Shares `error`, so a failed String read has already set the message when this function returns
  // false.
  const TiledFields fields(entry, error);
  if (!fields.String("name", out.name) || !fields.String("type", out.type)) return false;
  if (out.name.empty()) {
    error = "a property has no name";
    return false;
  }
  const auto value = entry.find("value");
  if (value == entry.end()) {
    error = "property '" + out.name + "' has no value";
    return false;
  }
  // Passes `ok` through and writes the message only on a mismatch, so each type below needs a
  // single test.
  const auto expect = [&](bool ok, std::string_view kind) {
    if (!ok) error = "property '" + out.name + "' of type " + out.type + " holds " + DescribeKind(*value) + ", not " + std::string(kind);
    return ok;
  };
  // Stricter than TiledFields::Int: a value written as 16.0 is a float to the JSON library and
  // fails here.
  if (out.type == "int" || out.type == "object") {
    if (!expect(value->is_number_integer(), "an integer")) return false;
  } else if (out.type == "float") {
    // An integer such as 2 is accepted for a float property too.
    if (!expect(value->is_number() && std::isfinite(value->get<double>()), "a number")) return false;
  } else if (out.type == "bool") {
    if (!expect(value->is_boolean(), "true or false")) return false;
  } else if (out.type == "string" || out.type == "color") {
    if (!expect(value->is_string(), "text")) return false;
  } else if (out.type == "file") {
    if (!expect(value->is_string(), "a path")) return false;
    const std::string& relative = value->get_ref<const std::string&>();
    std::string resolved;
    // An empty path means no file is set; it skips the resolving and is stored as an empty text.
    if (!relative.empty() && !ResolvePath(file, relative, resolved)) {
      error = "property '" + out.name + "' names the file '" + relative + "', which is outside the asset folder";
      return false;
    }
    // Returns from here because the shared assignment at the end would put the unresolved path
    // back.
    out.value = resolved;
    return true;
  } else if (out.type == "class") {
    if (!expect(value->is_object(), "an object of members")) return false;
    if (Depth(*value, limits.maxValueDepth) > limits.maxValueDepth) {
      error = "property '" + out.name + "' nests deeper than " + std::to_string(limits.maxValueDepth) + " levels";
      return false;
    }
  } else {
    error = "property '" + out.name + "' has the unknown type '" + out.type + "'";
    return false;
  }
  out.value = *value;
  return true;
}

// Collects 6 bits per digit and emits a byte whenever 8 are ready. "AQA=" brings in 0, 16 and 0:
// after the second digit 12 bits are held and 16 >> 4 gives byte 1, after the third 10 bits are
// held and the next byte is 0; the last 2 bits are dropped. Whitespace is skipped anywhere, but a
// digit after '=' fails. The byte count is left for the caller to compare.
bool DecodeBase64(std::string_view text, std::vector<std::uint8_t>& out) {
  static constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::uint32_t buffer = 0;
  int bits = 0;
  bool padding = false;
  for (const char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    if (c == '=') {
      padding = true;
      continue;
    }
    const std::size_t digit = kAlphabet.find(c);
    if (digit == std::string_view::npos || padding) return false;
    buffer = (buffer << 6) | static_cast<std::uint32_t>(digit);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      // Bits already emitted stay in the buffer above the new ones, so the mask is what cuts out
      // the current byte.
      out.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xFFu));
    }
  }
  return true;
}

}  // namespace

std::string DescribeKind(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "an array";
    case Json::value_t::string: return "text";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a number";
    default: return "an unknown value";
  }
}

// A node that is not an object reads as having no members, so a caller that needs an object must
// check first, as ReadProperty does. A member holding JSON null is present, and the typed readers
// reject it as a wrong kind.
const Json* TiledFields::Find(std::string_view key) const {
  if (!node_.is_object()) return nullptr;
  const auto it = node_.find(key);
  return it == node_.end() ? nullptr : &*it;
}

bool TiledFields::Has(std::string_view key) const { return Find(key) != nullptr; }

// The result is false in every case, so a reader can report and return in one statement.
bool TiledFields::Fail(std::string_view key, std::string_view expected, const Json& found) const {
  error_ = "'" + std::string(key) + "' should be " + std::string(expected) + ", not " + DescribeKind(found);
  return false;
}

bool TiledFields::Int(std::string_view key, int& out, int min, int max) const {
  const Json* value = Find(key);
  if (value == nullptr) return true;
  double number = 0;
  // Unsigned values are fetched separately because one above the signed 64-bit range would turn
  // negative if read as signed. A double holds every 32-bit int exactly, so comparing with min and
  // max as doubles loses nothing.
  if (value->is_number_integer() || value->is_number_unsigned()) {
    number = value->is_number_unsigned() ? static_cast<double>(value->get<std::uint64_t>())
                                         : static_cast<double>(value->get<std::int64_t>());
  } else if (value->is_number_float() && std::floor(value->get<double>()) == value->get<double>()) {
    number = value->get<double>();
  } else {
    return Fail(key, "an integer", *value);
  }
  if (number < min || number > max) {
    error_ = "'" + std::string(key) + "' is " + std::to_string(static_cast<long long>(number)) + ", outside " +
             std::to_string(min) + " to " + std::to_string(max);
    return false;
  }
  out = static_cast<int>(number);
  return true;
}

bool TiledFields::Gid(std::string_view key, std::uint32_t& out) const {
  const Json* value = Find(key);
  if (value == nullptr) return true;
  // The JSON parser keeps non-negative integers as unsigned, so this test also turns away negative
  // ids. The range is checked on the raw value, before the flip bits are cleared.
  if (!value->is_number_unsigned() || value->get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max()) {
    return Fail(key, "a tile id (an integer from 0 to 4294967295)", *value);
  }
  out = static_cast<std::uint32_t>(value->get<std::uint64_t>()) & ~kFlipBits;
  return true;
}

bool TiledFields::Number(std::string_view key, double& out) const {
  const Json* value = Find(key);
  if (value == nullptr) return true;
  if (!value->is_number() || !std::isfinite(value->get<double>())) return Fail(key, "a number", *value);
  out = value->get<double>();
  return true;
}

bool TiledFields::String(std::string_view key, std::string& out) const {
  const Json* value = Find(key);
  if (value == nullptr) return true;
  if (!value->is_string()) return Fail(key, "text", *value);
  out = value->get<std::string>();
  return true;
}

bool TiledFields::Bool(std::string_view key, bool& out) const {
  const Json* value = Find(key);
  if (value == nullptr) return true;
  if (!value->is_boolean()) return Fail(key, "true or false", *value);
  out = value->get<bool>();
  return true;
}

bool TiledFields::TextOrNumber(std::string_view key) const {
  const Json* value = Find(key);
  if (value == nullptr || value->is_string() || value->is_number()) return true;
  return Fail(key, "text or a number", *value);
}

// Unlike the other readers, this one overwrites `out` when the member is absent, and on failure
// leaves it pointing at the value of the wrong kind. Test the return value before using it.
bool TiledFields::Array(std::string_view key, const Json*& out) const {
  out = Find(key);
  if (out == nullptr || out->is_array()) return true;
  return Fail(key, "an array", *out);
}

bool TiledFields::ClassName(std::string& out) const {
  std::string type;
  // Both members are read before choosing, so a "type" that is not text fails even where "class"
  // is set. With "class" absent, a non-empty `out` passed in is kept over "type".
  if (!String("class", out) || !String("type", type)) return false;
  if (out.empty()) out = std::move(type);
  return true;
}

bool ReadProperties(const Json& node, std::string_view file, const Limits& limits, std::vector<Property>& out,
                    std::string& error) {
  const Json* list = nullptr;
  // The temporary reader may go away at once: `list` points into `node`, which must outlive its
  // use here.
  if (!TiledFields(node, error).Array("properties", list)) return false;
  if (list == nullptr) return true;
  // The limit counts this list alone, not the entries `out` already holds.
  if (static_cast<int>(list->size()) > limits.maxProperties) {
    error = "more than " + std::to_string(limits.maxProperties) + " properties";
    return false;
  }
  for (const Json& entry : *list) {
    Property property;
    // Entries merged before a failing one stay in `out`, so after false its contents are
    // incomplete.
    if (!ReadProperty(entry, file, limits, property, error)) return false;
    bool replaced = false;
    // A replaced entry keeps its position, and of two equal names in one list the later wins.
    // Merging [speed, gold] into [hp, speed] gives hp, the new speed, then gold.
    for (Property& existing : out) {
      if (existing.name == property.name) {
        existing = std::move(property);
        replaced = true;
        break;
      }
    }
    if (!replaced) out.push_back(std::move(property));
  }
  return true;
}

bool ReadTileData(const Json& layer, const Json& dataNode, std::size_t cells, std::vector<std::uint32_t>& out,
                  std::string& error) {
  std::string encoding, compression;
  const TiledFields fields(layer, error);
  if (!fields.String("encoding", encoding) || !fields.String("compression", compression)) return false;
  const Json* data = &dataNode;
  out.clear();
  // A layer without "encoding" holds a plain array; "compression" is not consulted for it.
  if (encoding.empty() || encoding == "csv") {
    if (!data->is_array()) {
      error = "'data' should be an array of tile ids, not " + DescribeKind(*data);
      return false;
    }
    // Comparing the sizes before reserving keeps the allocation in step with data that is really
    // present.
    if (data->size() != cells) {
      error = "the tile data holds " + std::to_string(data->size()) + " tiles, not " + std::to_string(cells);
      return false;
    }
    out.reserve(cells);
    for (const Json& gid : *data) {
      if (!gid.is_number_unsigned() || gid.get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max()) {
        error = "the tile data holds " + DescribeKind(gid) + " where a tile id belongs";
        return false;
      }
      out.push_back(static_cast<std::uint32_t>(gid.get<std::uint64_t>()) & ~kFlipBits);
    }
    return true;
  }
  if (encoding != "base64") {
    error = "the tile data has the unknown encoding '" + encoding + "'";
    return false;
  }
  if (!compression.empty()) {
    error = "the tile data is compressed (" + compression +
            "); save the map with the tile layer format CSV or Base64 (uncompressed)";
    return false;
  }
  if (!data->is_string()) {
    error = "Base64 tile data should be text, not " + DescribeKind(*data);
    return false;
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(cells * 4);
  // Each id takes 4 bytes, so 2 cells need exactly 8; this comparison also catches text cut short.
  if (!DecodeBase64(data->get_ref<const std::string&>(), bytes) || bytes.size() != cells * 4) {
    error = "the Base64 tile data is malformed or does not hold " + std::to_string(cells) + " tiles";
    return false;
  }
  out.resize(cells);
  for (std::size_t i = 0; i < cells; ++i) {
    const std::uint8_t* b = &bytes[i * 4];
    // The lowest byte comes first: 5, 1, 0, 0 gives 5 + 256 = 261. The top byte is widened to
    // unsigned because it would otherwise promote to int, where a shift by 24 can reach the sign
    // bit.
    const std::uint32_t gid = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    out[i] = gid & ~kFlipBits;
  }
  return true;
}

}  // namespace engine::tiled
