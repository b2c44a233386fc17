/*
 * Translates error codes to names and back by scanning one table, so both directions stay in
 * agreement. A name must match its row exactly, case included.
 */
#include "platform/ads/AdError.h"

#include <array>
#include <utility>

namespace platform {
namespace {

constexpr std::array<std::pair<AdErrorCode, std::string_view>, 8> kNames{{
    {AdErrorCode::NoFill, "NoFill"},
    {AdErrorCode::NetworkError, "NetworkError"},
    {AdErrorCode::NetworkTimeout, "NetworkTimeout"},
    {AdErrorCode::InternalError, "InternalError"},
    {AdErrorCode::NotInitialized, "NotInitialized"},
    {AdErrorCode::InvalidAdUnitId, "InvalidAdUnitId"},
    {AdErrorCode::AdNotReady, "AdNotReady"},
    {AdErrorCode::AdAlreadyShowing, "AdAlreadyShowing"},
}};

}  // namespace

std::string_view AdErrorCodeName(AdErrorCode code) {
  for (const auto& [value, name] : kNames) {
    if (value == code) return name;
  }
  // Reached when a value has no row in kNames. A new enumerator needs a row too, or it is written
  // as InternalError.
  return "InternalError";
}

std::optional<AdErrorCode> ParseAdErrorCode(std::string_view name) {
  for (const auto& [value, text] : kNames) {
    if (text == name) return value;
  }
  return std::nullopt;
}

}  // namespace platform
