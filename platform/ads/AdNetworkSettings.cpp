/*
 * Turns a JSON file into checked AdNetworkSettings. FromEnvironment finds and parses the file,
 * then hands the document to FromJson, which rejects unknown keys before copying the present
 * values over a default-built result. The small readers share one convention: an absent key
 * succeeds and leaves its target alone, while a bad value fills the error text and returns false.
 * The first failure ends the reading, so a half-read result is never returned.
 */
#include "platform/ads/AdNetworkSettings.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace platform {
namespace {

using nlohmann::json;

/// Reads the value of `key` into `out` when present; false (with `error`) when it is out of range.
template <class T>
bool ReadNumber(const json& object, const char* key, double min, double max, T& out, std::string& error) {
  const auto it = object.find(key);
  if (it == object.end()) return true;
  if (!it->is_number()) {
    error = std::string(key) + " must be a number";
    return false;
  }
  const double value = it->get<double>();
  // NaN compares false with both bounds, so it would pass without the isfinite test. The bounds
  // themselves are allowed: a fillRate of 1 is accepted, while 1.01 gives "fillRate must lie in
  // 0.000000..1.000000".
  if (!std::isfinite(value) || value < min || value > max) {
    error = std::string(key) + " must lie in " + std::to_string(min) + ".." + std::to_string(max);
    return false;
  }
  out = static_cast<T>(value);
  return true;
}

bool ReadTuning(const json& object, const char* key, AdFormatTuning& tuning, std::string& error) {
  const auto it = object.find(key);
  if (it == object.end()) return true;
  if (!it->is_object()) {
    error = std::string(key) + " must be an object";
    return false;
  }
  // The readers below look up only the names they know, so a misspelt one such as "fillrate" would
  // otherwise be ignored and its default kept. A new tuning field needs its name here as well as a
  // reader.
  for (const auto& [name, value] : it->items()) {
    if (name != "loadLatency" && name != "fillRate" && name != "failureCodes" && name != "displayFailRate" &&
        name != "revenue") {
      error = std::string(key) + "." + name + " is not a setting";
      return false;
    }
  }
  constexpr float kDay = 86400;
  if (!ReadNumber(*it, "loadLatency", 0, kDay, tuning.loadLatency, error)) return false;
  if (!ReadNumber(*it, "fillRate", 0, 1, tuning.fillRate, error)) return false;
  if (!ReadNumber(*it, "displayFailRate", 0, 1, tuning.displayFailRate, error)) return false;
  if (!ReadNumber(*it, "revenue", 0, 1000, tuning.revenue, error)) return false;
  if (const auto codes = it->find("failureCodes"); codes != it->end()) {
    if (!codes->is_array()) {
      error = std::string(key) + ".failureCodes must be a list of error names";
      return false;
    }
    // The list replaces the default NoFill entry instead of adding to it. An empty list is
    // accepted and leaves no codes.
    tuning.failureCodes.clear();
    for (const json& code : *codes) {
      // The type is tested first because get<std::string>() throws on a value that is not a
      // string; such a value takes the same error path as an unknown name.
      const auto parsed = code.is_string() ? ParseAdErrorCode(code.get<std::string>()) : std::nullopt;
      if (!parsed) {
        error = std::string(key) + ".failureCodes holds an unknown error " + code.dump();
        return false;
      }
      tuning.failureCodes.push_back(*parsed);
    }
  }
  return true;
}

bool ReadBool(const json& object, const char* key, bool& out, std::string& error) {
  const auto it = object.find(key);
  if (it == object.end()) return true;
  if (!it->is_boolean()) {
    error = std::string(key) + " must be true or false";
    return false;
  }
  out = it->get<bool>();
  return true;
}

}  // namespace

std::optional<AdNetworkSettings> AdNetworkSettings::FromJson(const json& object, std::string& error) {
  if (!object.is_object()) {
    error = "the ad network settings must be a JSON object";
    return std::nullopt;
  }
  // Each key read further down must also be listed here, or a file that uses it is refused as
  // holding an unknown setting.
  static constexpr const char* kKeys[] = {"interstitial",      "rewarded",      "banner",
                                          "appOpen",           "initLatency",   "interstitialCloseAfter",
                                          "rewardedLength",    "bannerRefresh", "landingSeconds",
                                          "coversApplication", "autoClose",     "countryCode",
                                          "networkNames",      "seed"};
  for (const auto& [name, value] : object.items()) {
    bool known = false;
    for (const char* key : kKeys) known = known || name == key;
    if (!known) {
      error = name + " is not a setting";
      return std::nullopt;
    }
  }
  AdNetworkSettings s;
  constexpr float kHour = 3600;
  // The chain stops at the first reader that fails, so error describes the earliest bad value in
  // this order, not in the order of the file.
  if (!ReadTuning(object, "interstitial", s.interstitial, error) ||
      !ReadTuning(object, "rewarded", s.rewarded, error) || !ReadTuning(object, "banner", s.banner, error) ||
      !ReadTuning(object, "appOpen", s.appOpen, error) ||
      !ReadNumber(object, "initLatency", 0, kHour, s.initLatency, error) ||
      !ReadNumber(object, "interstitialCloseAfter", 0, kHour, s.interstitialCloseAfter, error) ||
      !ReadNumber(object, "rewardedLength", 0, kHour, s.rewardedLength, error) ||
      !ReadNumber(object, "bannerRefresh", 0, kHour, s.bannerRefresh, error) ||
      !ReadNumber(object, "landingSeconds", 0, kHour, s.landingSeconds, error) ||
      !ReadBool(object, "coversApplication", s.coversApplication, error) ||
      !ReadBool(object, "autoClose", s.autoClose, error)) {
    return std::nullopt;
  }
  if (const auto it = object.find("countryCode"); it != object.end()) {
    // The size is counted in bytes: "US" passes, while "USA" and an empty text are refused.
    if (!it->is_string() || it->get<std::string>().size() != 2) {
      error = "countryCode must be a two-letter text";
      return std::nullopt;
    }
    s.countryCode = it->get<std::string>();
  }
  if (const auto it = object.find("networkNames"); it != object.end()) {
    if (!it->is_array() || it->empty()) {
      error = "networkNames must be a non-empty list of texts";
      return std::nullopt;
    }
    // The names given replace the default one. The empty list was refused above, so at least one
    // name remains after a successful read.
    s.networkNames.clear();
    for (const json& name : *it) {
      if (!name.is_string() || name.get<std::string>().empty()) {
        error = "networkNames must be a non-empty list of texts";
        return std::nullopt;
      }
      s.networkNames.push_back(name.get<std::string>());
    }
  }
  if (const auto it = object.find("seed"); it != object.end()) {
    // The parser stores whole numbers without a sign as unsigned, so 5 passes while -1 and 5.0 do
    // not. The comparison is made in 64 bits, before narrowing, because 4294967296 would otherwise
    // wrap to seed 0.
    if (!it->is_number_unsigned() || it->get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max()) {
      error = "seed must be a whole number from 0 to 4294967295";
      return std::nullopt;
    }
    s.seed = it->get<std::uint32_t>();
  }
  return s;
}

AdNetworkSettings AdNetworkSettings::FromEnvironment() {
  const char* path = std::getenv("QUIMO_AD_NETWORK");
  if (path == nullptr || *path == '\0') return {};
  std::ifstream file(path);
  if (!file) {
    engine::Log::Error(std::string("Ad network settings ") + path + " cannot be read; using the defaults.");
    return {};
  }
  // The last argument turns parse exceptions off: malformed text yields a discarded value, which
  // is turned into an error message here.
  const json document = json::parse(file, nullptr, false);
  std::string error = document.is_discarded() ? "it is not valid JSON" : "";
  // A non-empty error means parsing already failed, so FromJson is skipped and that message
  // reaches the log.
  if (error.empty()) {
    if (auto settings = FromJson(document, error)) return *settings;
  }
  engine::Log::Error(std::string("Ad network settings ") + path + " are wrong (" + error +
                     "); using the defaults.");
  return {};
}

}  // namespace platform
