/*
 * Decides whether the data folder is usable by making it and then writing a small probe file in
 * it, the first step that fails choosing the status.
 */
#include "platform/analytics/DependencyStatus.h"

#include <fstream>
#include <system_error>

namespace platform {

std::string_view DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
  }
  // Reached only by a value outside the enumerators, for example one made by a cast; it reads as
  // invalid.
  return "UnavailableInvalid";
}

DependencyStatus CheckAndFixDependencies(const std::filesystem::path& folder, bool disabled) {
  namespace fs = std::filesystem;
  if (disabled) return DependencyStatus::UnavailableDisabled;
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    return error == std::errc::permission_denied ? DependencyStatus::UnavailablePermission
                                                 : DependencyStatus::UnavailableInvalid;
  }
  if (!fs::is_directory(folder, error)) return DependencyStatus::UnavailableInvalid;
  const fs::path probe = folder / ".write-check";
  {
    std::ofstream file(probe, std::ios::trunc);
    // The stream buffers, so without the flush a refused write could go unnoticed until the
    // destructor, which reports nothing.
    if (!file || !(file << "ok") || !file.flush()) return DependencyStatus::UnavailablePermission;
  }
  fs::remove(probe, error);
  return DependencyStatus::Available;
}

}  // namespace platform
