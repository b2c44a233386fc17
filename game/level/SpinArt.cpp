/*
 * Runs an endless width tween between enable and disable.
 */
#include "game/level/SpinArt.h"

#include "engine/tween/Tweens.h"

void SpinArt::Awake() { width_ = transform().localScale().x; }

void SpinArt::OnEnable() {
  engine::Vec3 scale = transform().localScale();
  // A swing cut off by OnDisable can leave the picture narrowed, so each start restores the full
  // width first.
  scale.x = width_;
  transform().SetLocalScale(scale);
  spin_ = engine::Tweens::ScaleX(transform(), width_ * narrowest, time)
              .SetEase(engine::Ease::InOutSine)
              .SetLoops(-1, engine::LoopType::Yoyo);
}

void SpinArt::OnDisable() { spin_.Kill(); }
