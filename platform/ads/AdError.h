#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// Why the test ad network did not load or show an ad. Logs and settings files use the names.
enum class AdErrorCode {
  NoFill,            // no network had an ad for the request
  NetworkError,      // the request failed on the way
  NetworkTimeout,    // no answer in time
  InternalError,     // the network broke while serving
  NotInitialized,    // asked before initialisation completed
  InvalidAdUnitId,   // empty or malformed unit id
  AdNotReady,        // show asked with no loaded ad
  AdAlreadyShowing,  // show asked while another full-screen ad is on screen
};

/// "NoFill", "NetworkError"...
std::string_view AdErrorCodeName(AdErrorCode code);
/// The code of a name as AdErrorCodeName writes it; none for anything else.
std::optional<AdErrorCode> ParseAdErrorCode(std::string_view name);

struct AdError {
  AdErrorCode code = AdErrorCode::InternalError;
  std::string message;
};

}  // namespace platform
