#pragma once
#include "engine/scene/Component.h"

/// Pushes the gameplay camera down while the hero falls from a height: every frame it aims the
/// camera follower on its object `cache` units lower (an influence of (0, -cache) for that frame).
class QuimoCamera final : public engine::Component {
 public:
  /// How far below its target the camera is pushed this frame.
  float cache = 0;

  void SetSizeMove(float _cache) { cache = _cache; }

  void LateUpdate() override;
};
