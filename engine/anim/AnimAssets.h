#pragma once

namespace engine {

/// Registers the skeleton data loader (asset paths without extension, read from <path>.json) and
/// the skeleton components with the template registry. Call once at start-up before the first
/// template loads; calling again does nothing. SkeletonData::Load calls it too.
void RegisterAnimAssets();

}  // namespace engine
