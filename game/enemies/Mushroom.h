#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/math/Vec.h"
#include "game/enemies/Enemy.h"

/// The plain walker. It patrols its home ground, walks on freely once it has fallen off it, and
/// turns at walls while grounded; one with no speed just stands ("idle"). A stomp squashes it flat
/// ("die2"): the remains lie inert for a second, fade out over another, and are removed. An
/// underwater mushroom cannot be stomped.
class Mushroom final : public Enemy {
 public:
  /// The tint of its skeleton while the squashed remains fade (run-time state).
  engine::Color color{1, 1, 1, 1};

  void Start() override;
  bool IsDead() const override { return Enemy::IsDead() || squashed_; }

  QR_FIELDS_EXTEND(Mushroom, Enemy)

 protected:
  void ActiveUpdate() override;
  bool CanBeStomped() const override { return !cantDieHeight && !isUnderWater; }
  void Stomped(TriggerInPlayer& hero) override;

 private:
  void FadeOut();

  bool squashed_ = false;
};
