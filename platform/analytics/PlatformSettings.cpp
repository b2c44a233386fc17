/*
 * Builds the settings from their defaults, the store's folder and three environment variables.
 */
#include "platform/analytics/PlatformSettings.h"

#include <cstdlib>

#include "engine/store/Store.h"

namespace platform {
namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  // A std::string must not be built from the null of an unset variable; unset and empty read
  // alike.
  return value != nullptr ? value : "";
}

}  // namespace

PlatformSettings PlatformSettings::FromEnvironment() {
  PlatformSettings settings;
  settings.folder = engine::Store::Folder() / "services";
  settings.collectorUrl = Environment("QUIMO_COLLECTOR_URL");
  settings.remoteConfigAddress = Environment("QUIMO_REMOTE_CONFIG");
  // Only the exact lower-case "off" counts.
  settings.analyticsDisabled = Environment("QUIMO_ANALYTICS") == "off";
  return settings;
}

}  // namespace platform
