#pragma once
#include <memory>

#include "engine/assets/ComponentFields.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

/// The hero's sound clips, played on the audio manager's hero source. Clips a template leaves
/// empty are the game's own (audio/die, audio/jump, ...), loaded on Awake.
class AudioQuimo final : public engine::Component {
 public:
  std::shared_ptr<const engine::AudioClip> audioDie;
  std::shared_ptr<const engine::AudioClip> audioJump;
  std::shared_ptr<const engine::AudioClip> audioHurt;
  std::shared_ptr<const engine::AudioClip> audioShoot;
  std::shared_ptr<const engine::AudioClip> audioDinoPush;
  std::shared_ptr<const engine::AudioClip> audioGetInPipe;

  void Awake() override;

  QR_FIELDS(AudioQuimo, audioDie, audioJump, audioHurt, audioShoot, audioDinoPush, audioGetInPipe)
};
