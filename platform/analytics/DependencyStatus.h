#pragma once
#include <filesystem>
#include <string_view>

namespace platform {

/// Whether the analytics services can run on this device, as the dependency check answers.
enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailablePermission };

std::string_view DependencyStatusName(DependencyStatus status);

/// The services' dependencies on this platform are their data folder (made when missing: the
/// repair) and the right to write in it, and not being switched off by the player. Blocking file
/// work: run it off the main thread.
DependencyStatus CheckAndFixDependencies(const std::filesystem::path& folder, bool disabled);

}  // namespace platform
