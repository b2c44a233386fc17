/*
 * Switches a star between gray and yellow, either at once or with a shrinking pop.
 */
#include "game/ui/StarInButtonSelectLevel.h"

#include "engine/tween/Tweens.h"

void StarInButtonSelectLevel::SetStateStar(bool isOn) {
  pop_.Kill();
  // A pop killed midway leaves the star larger than normal, so its scale is reset.
  if (yellowStar) yellowStar->transform().SetLocalScale({1, 1, 1});
  if (grayStar) grayStar->SetActive(!isOn);
  if (yellowStar) yellowStar->SetActive(isOn);
}

void StarInButtonSelectLevel::SetOnStarByAnimation() {
  if (!yellowStar) return;
  pop_.Kill();
  engine::Transform& star = yellowStar->transform();
  star.SetLocalScale({kPopScale, kPopScale, kPopScale});
  yellowStar->SetActive(true);
  pop_ = engine::Tweens::Scale(star, 1.0f, kPopSeconds).SetEase(engine::Ease::Linear);
}
