#pragma once
#include <filesystem>

namespace engine {

/// Where the asset folder is when nobody sets one, first match wins:
///  1. the environment variable QR_ASSETS (any folder; also for installed builds);
///  2. the source tree's assets/ folder this build was configured from (development builds; checked
///     before the executable's neighbours because build folders such as build/assets/ would
///     otherwise shadow it);
///  3. next to the executable: <exe dir>/assets, <exe dir>/../assets, <exe dir>/../../assets;
///  4. ./assets under the working directory (returned even when it does not exist).
class AssetRoot {
 public:
  static std::filesystem::path Default();
};

}  // namespace engine
