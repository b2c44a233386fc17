#pragma once
#include "engine/assets/ComponentFields.h"
#include "game/level/FadingCover.h"

/// A ground cover that fades away (and stays away) once anything enters it: every entry starts the
/// fade again from the colour it has reached. No group, no sound.
class HiddenGround final : public FadingCover {
 public:
  void OnTriggerEnter2D(engine::Collider2D&) override { StartFade(); }
  void OnCollisionEnter2D(const engine::Collision2D&) override { StartFade(); }

  QR_FIELDS_EXTEND(HiddenGround, FadingCover)
};
