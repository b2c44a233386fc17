/*
 * Teaches the asset system to load sound clips and mixer layouts and makes AudioSource usable in
 * templates. Each loader finds the file, reads its bytes and hands them to the type's own parser.
 */
#include "engine/audio/AudioAssets.h"

#include <mutex>

#include "engine/assets/AssetLoadContext.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerData.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void RegisterAudioAssets() {
  static std::once_flag once;
  // Callers on other threads wait here until the first has finished, so the loaders are registered
  // once any call returns.
  std::call_once(once, [] {
    AssetLoaders::Register<AudioClip>("wav sound", "", [](AssetLoadContext& context) -> std::shared_ptr<const AudioClip> {
      const std::filesystem::path file = context.FindFile(context.path(), {".wav"});
      std::string bytes;
      if (file.empty() || !context.ReadFile(file, bytes)) return nullptr;
      std::string error;
      auto clip = AudioClip::FromWav(std::string(context.path()), std::vector<std::uint8_t>(bytes.begin(), bytes.end()), error);
      // The parser reports only a reason; the loader adds which file it came from.
      if (!clip) context.Fail("Sound '" + file.string() + "': " + error);
      return clip;
    });
    AssetLoaders::Register<AudioMixerData>(
        "mixer layout", "", [](AssetLoadContext& context) -> std::shared_ptr<const AudioMixerData> {
          const std::filesystem::path file = context.FindFile(context.path(), {".json"});
          std::string text;
          if (file.empty() || !context.ReadFile(file, text)) return nullptr;
          std::string error;
          auto data = AudioMixerData::Parse(text, error);
          if (!data) context.Fail("Mixer '" + file.string() + "': " + error);
          return data;
        });
    ComponentRegistry::Register<AudioSource>();
  });
}

}  // namespace engine
