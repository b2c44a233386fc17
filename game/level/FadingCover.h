#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

/// What the secret covers share: their picture (the first sprite on their object) and its fade.
/// Each frame while fading, the colour blends from what it is towards the same colour with alpha
/// 0 by the share t / time of the fade that has passed, so it is clear once t reaches `time`.
class FadingCover : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> sprite;
  /// Seconds of the fade.
  float time = 0.5f;

  /// State.
  bool isSetColor = false;
  float t = 0;

  void Awake() override;
  void Update() override;

  QR_FIELDS(FadingCover, time)

 protected:
  /// Starts (or restarts) the fade from the current colour.
  void StartFade();
};
