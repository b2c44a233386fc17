#pragma once
#include "engine/scene/Component.h"

/// Steps the physics world itself, once per frame after every other per-frame handler (so the
/// velocities they set apply in the same frame): the frame's game-time delta, capped at 0.2 s, in
/// slices of 0.1 s and then the rest. A time scale of 0 steps by 0 and freezes every body; a frame
/// longer than 0.2 s loses the excess instead of catching up.
class PhysicSetting final : public engine::Component {
 public:
  /// The largest slice, seconds.
  static constexpr float deltaTime = 0.1f;
  static constexpr float kMaxFrame = 0.2f;
  /// Runs after every handler with a lower order (default 0).
  static constexpr int kExecutionOrder = 1000000;

  /// The time still to simulate this frame.
  float timer = 0;

  PhysicSetting() { SetExecutionOrder(kExecutionOrder); }

  void Awake() override;
  void Update() override;
};
