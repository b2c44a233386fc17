#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/gui/Button.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

/// Makes a button click audible: when created, the button on its object publishes true on
/// RxManager::audioClick at each click (the audio manager plays its click source).
class PlayAudioClick final : public engine::Component {
 public:
  engine::Ref<engine::Button> thisButton;

  void Awake() override;

  QR_FIELDS(PlayAudioClick, thisButton)
};
