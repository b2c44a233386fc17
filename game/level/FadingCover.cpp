/*
 * Builds the object's templates so the sprite exists, then fades it frame by frame once StartFade
 * is called.
 */
#include "game/level/FadingCover.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"
#include "game/level/defs/TemplateDef.h"

void FadingCover::Awake() {
  TemplateDef::Build(gameObject());
  sprite = gameObject().GetComponent<engine::SpriteRenderer>();
}

void FadingCover::Update() {
  if (!isSetColor || !sprite) return;
  t += engine::Time::deltaTime();
  const float share = time > 0 ? std::clamp(t / time, 0.0f, 1.0f) : 1.0f;
  engine::Color clear = sprite->color;
  clear.a = 0;
  // Blending from the current colour compounds: at share 0.5, alpha 0.8 becomes 0.4 in that one
  // frame.
  sprite->color = engine::Color::Lerp(sprite->color, clear, share);
}

void FadingCover::StartFade() {
  t = 0;
  isSetColor = true;
}
