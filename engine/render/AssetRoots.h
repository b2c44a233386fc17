#pragma once
#include <filesystem>

namespace engine {

/// Where the art lives at run time. Source assets (fonts, hand-made files) are the asset root
/// (AssetRoot::Default, QR_ASSETS overrides); generated ones (atlases rasterised at build time) sit
/// in the build folder, QR_GENERATED_ASSETS overrides it for installed and packaged builds.
namespace AssetRoots {
std::filesystem::path Source();
std::filesystem::path Generated();
}  // namespace AssetRoots

}  // namespace engine
