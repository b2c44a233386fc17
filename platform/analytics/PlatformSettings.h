#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/analytics/UploadTuning.h"

namespace platform {

class ServiceClock;

/// Deployment settings of the analytics, remote configuration, messaging and attribution clients.
struct PlatformSettings {
  /// Local logs, upload queues and the messaging token. Default: "services" in the store's profile
  /// folder.
  std::filesystem::path folder;
  /// Base address of the event collector ("<base>/events"); empty keeps events in the local logs.
  std::string collectorUrl;
  /// Where the remote configuration comes from: an http(s) address or a local JSON file.
  std::string remoteConfigAddress;
  /// The player switched analytics off: the dependency check answers UnavailableDisabled.
  bool analyticsDisabled = false;

  /// Batching, retries and the offline bound of both event streams; timeouts of every request.
  UploadTuning upload;

  /// Null: the system clock.
  ServiceClock* clock = nullptr;
  /// Receives event-rule violations on the main thread (see EventServiceSettings::onViolation).
  std::function<void(const std::string&)> onViolation;

  /// The defaults, with QUIMO_COLLECTOR_URL, QUIMO_REMOTE_CONFIG and QUIMO_ANALYTICS ("off" switches
  /// analytics off) read from the environment.
  static PlatformSettings FromEnvironment();
};

}  // namespace platform
