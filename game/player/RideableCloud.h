#pragma once
#include "engine/math/Quat.h"

/// What the hero asks of the cloud he rides (the cloud sets BasePlayer::isFly and cloud when he
/// mounts it and clears them when he leaves). While riding, the cloud moves him: the hero hands it
/// his direction and jump instead of moving his own body.
class RideableCloud {
 public:
  /// A direction is held (-1 left, +1 right), every frame while it is.
  virtual void CloudMove(int input) = 0;
  /// Jump is held, every frame while it is; `moveInput` is the held direction (0: none).
  virtual void CloudJump(int moveInput) = 0;
  /// No direction is held in the air: the cloud slows down by itself.
  virtual void CloudStop() = 0;
  /// Seconds since the rider last released or switched direction.
  virtual void SetStopTime(float seconds) = 0;
  /// The rider turned (identity: right, half turn about y: left).
  virtual void SetRotation(engine::Quat rotation) = 0;
  /// The rider leaves the cloud (hit, death).
  virtual void DontRide() = 0;

 protected:
  ~RideableCloud() = default;
};
