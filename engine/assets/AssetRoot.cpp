/*
 * Picks the default asset folder by trying the environment, the configured source folder, the
 * executable's surroundings and the working directory in turn. The environment value is returned
 * without checking that the folder exists.
 */
#include "engine/assets/AssetRoot.h"

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

bool IsFolder(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

}  // namespace

std::filesystem::path AssetRoot::Default() {
  if (const char* fromEnvironment = std::getenv("QR_ASSETS"); fromEnvironment != nullptr && *fromEnvironment != 0) {
    return fromEnvironment;
  }
#ifdef QR_SOURCE_ASSETS_DIR
  if (IsFolder(QR_SOURCE_ASSETS_DIR)) return QR_SOURCE_ASSETS_DIR;
#endif
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path folder = executable.parent_path();
    for (const auto& candidate : {folder / "assets", folder / ".." / "assets", folder / ".." / ".." / "assets"}) {
      // Normalising is purely textual: "/opt/game/bin/../assets" becomes "/opt/game/assets".
      if (IsFolder(candidate)) return candidate.lexically_normal();
    }
  }
  // If the working directory cannot be read, current_path returns an empty path and the result is
  // the relative "assets".
  return std::filesystem::current_path(error) / "assets";
}

}  // namespace engine
