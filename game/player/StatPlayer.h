#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/FieldCodec.h"
#include "engine/assets/FieldReaders.h"

/// One movement stat set of a body: a speed cap and an acceleration factor.
struct StatPlayer {
  /// Speed cap, world units per second.
  float maxVelocity = 0;
  /// Acceleration factor (dimensionless): full speed is reached in moveTime / scaleSpeed seconds.
  float scaleSpeed = 0;
};

/// Templates write a stat set as {"maxVelocity": 6, "scaleSpeed": 2}; both keys are required.
template <>
struct engine::FieldCodec<StatPlayer> : engine::PlainCodec<StatPlayer> {
  static bool Parse(const nlohmann::json& j, StatPlayer& out, engine::FieldParseContext& c) {
    if (!j.is_object() || j.size() != 2 || !j.contains("maxVelocity") || !j.contains("scaleSpeed")) {
      c.error = "expected {\"maxVelocity\": number, \"scaleSpeed\": number}, got " + engine::fieldread::Describe(j);
      return false;
    }
    double max = 0;
    double scale = 0;
    if (!engine::fieldread::ReadNumber(j["maxVelocity"], max, c.error) ||
        !engine::fieldread::ReadNumber(j["scaleSpeed"], scale, c.error)) {
      return false;
    }
    out = {static_cast<float>(max), static_cast<float>(scale)};
    return true;
  }
};
