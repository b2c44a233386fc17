#pragma once

namespace engine {

/// Registers the loaders of sound clips (<path>.wav) and mixer layouts (<path>.json, under
/// "audio/") and the AudioSource component with the template registry. Call once at start-up,
/// before the first template loads; calling again does nothing. AudioClip::Load calls it too.
void RegisterAudioAssets();

}  // namespace engine
