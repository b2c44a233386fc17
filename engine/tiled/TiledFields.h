#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/tiled/TiledLimits.h"
#include "engine/tiled/TiledMap.h"

namespace engine::tiled {

/// Strict reads of the members of a Tiled JSON object. Absent members keep the value passed in;
/// present ones of the wrong kind fail with `error` saying which member and what was found. None
/// of them throws or copies a nested value.
class TiledFields {
 public:
  TiledFields(const nlohmann::json& node, std::string& error) : node_(node), error_(error) {}

  bool Has(std::string_view key) const;
  /// Integers (an integral double is accepted, as some tools write 16.0) within [min, max].
  bool Int(std::string_view key, int& out, int min, int max) const;
  bool Gid(std::string_view key, std::uint32_t& out) const;
  /// Any finite number: Tiled writes coordinates as doubles.
  bool Number(std::string_view key, double& out) const;
  bool String(std::string_view key, std::string& out) const;
  bool Bool(std::string_view key, bool& out) const;
  /// "version" is text in current files and a number in old ones; either is accepted.
  bool TextOrNumber(std::string_view key) const;
  /// The member when it is an array (nullptr when absent); fails on other kinds.
  bool Array(std::string_view key, const nlohmann::json*& out) const;
  /// "class" when present and not empty, else the older "type".
  bool ClassName(std::string& out) const;

 private:
  bool Fail(std::string_view key, std::string_view expected, const nlohmann::json& found) const;
  const nlohmann::json* Find(std::string_view key) const;

  const nlohmann::json& node_;
  std::string& error_;
};

/// A short description of a JSON value for messages ("string", "an array"), never its contents.
std::string DescribeKind(const nlohmann::json& value);

/// Reads a "properties" array into `out` (replacing same-named entries already there, as an
/// object overrides its template). File properties are resolved against `file`.
bool ReadProperties(const nlohmann::json& node, std::string_view file, const Limits& limits,
                    std::vector<Property>& out, std::string& error);

/// Reads tile data `data` (of a layer or of one of its chunks): an array of gids, or a Base64 string
/// of little-endian gids, as the layer's "encoding" and "compression" say. Flip bits are cleared.
/// `cells` is how many gids are expected.
bool ReadTileData(const nlohmann::json& layer, const nlohmann::json& data, std::size_t cells,
                  std::vector<std::uint32_t>& out, std::string& error);

}  // namespace engine::tiled
