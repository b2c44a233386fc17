#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vec.h"

namespace engine::fieldread {

// Strict readers of template values. Each returns false with `error` saying what was expected and
// what was found ("expected a number, got string \"fast\""); none of them throws.

bool ReadBool(const nlohmann::json& value, bool& out, std::string& error);
/// An integer in [min, max]; a number with a fraction is refused.
bool ReadInteger(const nlohmann::json& value, std::int64_t min, std::int64_t max, std::int64_t& out,
                 std::string& error);
bool ReadNumber(const nlohmann::json& value, double& out, std::string& error);
bool ReadString(const nlohmann::json& value, std::string& out, std::string& error);
/// [x, y] or {"x": .., "y": ..}.
bool ReadVec2(const nlohmann::json& value, Vec2& out, std::string& error);
/// [x, y, z], [x, y] (z = `defaultZ`) or {"x", "y", "z"}.
bool ReadVec3(const nlohmann::json& value, Vec3& out, std::string& error, float defaultZ);
inline bool ReadVec3(const nlohmann::json& value, Vec3& out, std::string& error) { return ReadVec3(value, out, error, 0); }
/// [r, g, b], [r, g, b, a] (0..1) or "#RRGGBB" / "#RRGGBBAA".
bool ReadColor(const nlohmann::json& value, Color& out, std::string& error);
/// An array of keys, or {"keys": [...]}; a key is {"time", "value", "inTangent", "outTangent"}
/// (tangents default to 0) or [time, value, inTangent, outTangent].
bool ReadCurve(const nlohmann::json& value, AnimationCurve& out, std::string& error);

/// A short description of a value for messages: `string "fast"`, `number 3.5`, `an array`.
std::string Describe(const nlohmann::json& value);

}  // namespace engine::fieldread
