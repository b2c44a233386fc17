#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/math/Quat.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

/// The heart counter above the hero. Each value published on SetHearthChange (+1 or -1) fades the
/// counter in showing the stocked hearts, then adds the value to the stock, shows the new count and
/// fades out: the stock changes only when the fade-in completes.
class HearthInPlayer final : public engine::Component {
 public:
  /// The counter object (switched on by each change).
  engine::Ref<engine::GameObject> hearthObj;
  engine::Ref<engine::TextRenderer> textNumberHearth;
  engine::Ref<engine::SpriteRenderer> hearthImage;
  engine::Ref<engine::SpriteRenderer> boxBg;
  /// Seconds of game time.
  float timeFadeIn = 0.5f;
  float timeFadeOut = 0.5f;

  /// Shows the change `delta` and applies it to the stock when the fade-in completes.
  void SetNewHearth(int delta);
  /// The counter's local rotation: the body's facing, so the mirrored hero does not mirror the label.
  void SetRotationHeart(engine::Quat rotation);
  /// Shows the stocked hearts now.
  void UpdateText();

  /// Subscribes to SetHearthChange for this component's lifetime.
  void Awake() override;

  QR_FIELDS(HearthInPlayer, hearthObj, textNumberHearth, hearthImage, boxBg, timeFadeIn, timeFadeOut)

 private:
  void SetAlpha(float alpha);
  engine::Tween Fade(float to, float duration);

  float alpha_ = 0;
  engine::Tween fadeOut_;
};
