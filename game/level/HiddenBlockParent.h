#pragma once
#include <memory>
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class HiddenBlock;

/// The group of secret covers below it: the first cover touched plays the discovery sound once
/// and every cover of the group starts fading (UnHiddenBlock).
class HiddenBlockParent final : public engine::Component {
 public:
  std::shared_ptr<const engine::AudioClip> audioHiddenDetection;

  /// The UnHiddenBlock event: the covers that fade when it is raised. A cover joins once, however
  /// often it is switched on; a destroyed cover is skipped.
  void AddUnHiddenBlock(HiddenBlock& cover);
  /// The discovery: the sound, then every cover's SetColor.
  void UnHiddenParent();

  QR_FIELDS(HiddenBlockParent, audioHiddenDetection)

 private:
  std::vector<engine::Ref<HiddenBlock>> unHiddenBlock_;
};
