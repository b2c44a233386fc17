#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

/// Where a run starts: the hero's start position and the camera's first position.
class StartPoint final : public engine::Component {
 public:
  /// The start; this object itself when the template names none.
  engine::Ref<engine::GameObject> pointStartGame;

  engine::Vec3 StartPosition() const {
    return (pointStartGame ? pointStartGame->transform() : gameObject().transform()).position();
  }

  QR_FIELDS(StartPoint, pointStartGame)
};
