#pragma once
#include <memory>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/ComponentFields.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

/// A crumbling brick: the first body tagged "Player" (or the mount's egg, layer 11) to touch it
/// sets it crumbling ("break" on its skeleton, its sound), and it is gone `timeDestroy` seconds
/// later.
class BrickShaky final : public engine::Component {
 public:
  engine::Ref<engine::SkeletonAnimation> skeleton;
  float timeDestroy = 0.6f;
  std::shared_ptr<const engine::AudioClip> audioBreak;

  /// State.
  bool isShake = false;

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  QR_FIELDS(BrickShaky, skeleton, timeDestroy, audioBreak)
};
