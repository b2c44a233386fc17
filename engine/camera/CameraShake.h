#pragma once
#include <vector>

#include "engine/camera/ShakePreset.h"
#include "engine/math/Quat.h"
#include "engine/scene/Component.h"

namespace engine {

/// Shakes the camera object it sits on, by preset or by parameters; several shakes add up. The
/// shake is an offset on top of wherever the camera is put (the follower moves the camera under
/// it), applied after every per-frame handler and taken off again before the next camera update,
/// so a camera left alone ends a shake exactly where it started.
class CameraShake final : public Component {
 public:
  std::vector<ShakePreset> shakePresets;

  /// Plays `shakePresets[index]`; an index out of range logs an error and does nothing.
  void Shake(int presetIndex);
  void Shake(const ShakePreset& preset);
  void Shake(float duration, Vec2 strength, int vibrato, float randomness, float initialAngle, Vec3 rotation,
             float smoothness, bool ignoreTimeScale);
  void StopShaking();
  bool isShaking() const { return !active_.empty(); }

  /// The position offset applied to the camera now.
  Vec3 appliedOffset() const { return applied_ ? appliedOffset_ : Vec3{}; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class CameraSystem;
  struct Active {
    ShakePreset preset;
    float elapsed = 0;
    int step = 0;
    float angle = 0;
    Vec2 target;
    Vec2 current;
  };

  /// Takes the applied offset off the camera (start of the camera update).
  void Remove();
  /// Advances every shake and puts the summed offset on (end of the camera update).
  void Advance(float gameDelta, float realDelta);
  void Aim(Active& shake);

  std::vector<Active> active_;
  Vec3 appliedOffset_;
  Vec3 appliedRotation_;
  Vec3 basePosition_;
  Vec3 shakenPosition_;
  Quat baseRotation_;
  bool applied_ = false;
};

}  // namespace engine
