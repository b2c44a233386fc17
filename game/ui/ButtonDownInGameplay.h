#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/gui/Button.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

/// The HUD's pipe button, shown while the hero stands on a pipe he can enter. The on-screen
/// controls hand its press to the pad's Down button, where the pipe travel listens; a click then
/// hides the button, so it cannot be used twice on the way down.
class ButtonDownInGameplay final : public engine::Component {
 public:
  engine::Ref<engine::Button> buttonDown;  // the button on this object when not set

  void Awake() override;

  QR_FIELDS(ButtonDownInGameplay, buttonDown)
};
