#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

/// One slot of the HUD's star row: its lit icon shows over the empty slot.
class StarUI final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> iconOn;

  void SetOnStar(bool isOn);

  QR_FIELDS(StarUI, iconOn)
};
