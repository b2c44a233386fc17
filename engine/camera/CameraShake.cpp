/*
 * Plays camera shakes as a summed offset and turn laid over the camera's local pose. The Shake
 * overloads all end in the preset one, which queues an entry in active_; CameraSystem then calls
 * Remove and Advance each frame, with the followers moving in between. Advance saves the pose it
 * finds before changing it, and Remove restores it, so Remove has to run before the next Advance
 * or the offset would become part of the base.
 */
#include "engine/camera/CameraShake.h"

#include <cmath>

#include "engine/camera/CameraSystem.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

float Approach(float current, float target, float smoothness, float dt) {
  if (smoothness <= 0) return target;
  return current + (target - current) * (1.0f - std::exp(-dt / smoothness));
}

}  // namespace

void CameraShake::OnEnable() { CameraSystem::Current().Add(*this); }

void CameraShake::OnDisable() {
  // The offset comes off here because CameraSystem no longer calls Remove once the shake is
  // unregistered.
  Remove();
  active_.clear();
  CameraSystem::Current().Remove(*this);
}

void CameraShake::Shake(int presetIndex) {
  if (presetIndex < 0 || static_cast<std::size_t>(presetIndex) >= shakePresets.size()) {
    Log::Error("[Camera] No shake preset " + std::to_string(presetIndex) + " on '" + gameObject().name() + "' (" +
               std::to_string(shakePresets.size()) + " presets).");
    return;
  }
  Shake(shakePresets[static_cast<std::size_t>(presetIndex)]);
}

void CameraShake::Shake(float duration, Vec2 strength, int vibrato, float randomness, float initialAngle,
                        Vec3 rotation, float smoothness, bool ignoreTimeScale) {
  ShakePreset preset;
  preset.duration = duration;
  preset.strength = strength;
  preset.vibrato = vibrato;
  preset.randomness = randomness;
  preset.initialAngle = initialAngle;
  preset.rotation = rotation;
  preset.smoothness = smoothness;
  preset.ignoreTimeScale = ignoreTimeScale;
  Shake(preset);
}

void CameraShake::Shake(const ShakePreset& preset) {
  // Written as a negated comparison so that a NaN duration is refused too. A vibrato below 1 would
  // break the divisions by it in Aim and Advance.
  if (!(preset.duration > 0) || preset.vibrato < 1) return;
  Active shake;
  shake.preset = preset;
  shake.angle = preset.initialAngle >= 0 ? preset.initialAngle : Random::Range(0.0f, 360.0f);
  // Aimed at step 0, so the first throw keeps the initial angle and has full strength.
  Aim(shake);
  active_.push_back(shake);
}

void CameraShake::StopShaking() {
  Remove();
  active_.clear();
}

void CameraShake::Aim(Active& shake) {
  // Each throw turns about half a circle from the last, weaker as the shake runs out.
  if (shake.step > 0) shake.angle += 180.0f + Random::Range(-180.0f, 180.0f) * shake.preset.randomness;
  // With vibrato 10 the factor is 1 at step 0, 0.5 at step 5 and 0.1 at step 9, the last step
  // Advance allows.
  const float decay = 1.0f - static_cast<float>(shake.step) / static_cast<float>(shake.preset.vibrato);
  const float radians = shake.angle * Quat::kDegToRad;
  shake.target = {std::cos(radians) * shake.preset.strength.x * decay, std::sin(radians) * shake.preset.strength.y * decay};
}

void CameraShake::Remove() {
  if (!applied_) return;
  applied_ = false;
  Transform& t = transform();
  // Left where the shake put it: back to the exact spot. Moved meanwhile: take the offset off.
  t.SetLocalPosition(t.localPosition() == shakenPosition_ ? basePosition_ : t.localPosition() - appliedOffset_);
  // Rotation was only written when there was a turn, so it is only restored then; otherwise a
  // rotation set by other code is kept.
  if (appliedRotation_.SqrMagnitude() > 0) t.SetLocalRotation(baseRotation_);
}

void CameraShake::Advance(float gameDelta, float realDelta) {
  Vec3 offset;
  Vec3 turn;
  for (std::size_t i = 0; i < active_.size();) {
    Active& shake = active_[i];
    const float dt = shake.preset.ignoreTimeScale ? realDelta : gameDelta;
    shake.elapsed += dt;
    if (shake.elapsed >= shake.preset.duration) {
      // The next entry slides into slot i, so the index must not advance.
      active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    const float perThrow = shake.preset.duration / static_cast<float>(shake.preset.vibrato);
    // A long frame may pass several throws. With duration 0.5 and vibrato 10 a throw lasts 0.05 s,
    // so an elapsed time of 0.12 s brings the shake to step 2.
    while (shake.elapsed >= static_cast<float>(shake.step + 1) * perThrow && shake.step + 1 < shake.preset.vibrato) {
      ++shake.step;
      Aim(shake);
    }
    shake.current.x = Approach(shake.current.x, shake.target.x, shake.preset.smoothness, dt);
    shake.current.y = Approach(shake.current.y, shake.target.y, shake.preset.smoothness, dt);
    offset += Vec3{shake.current.x, shake.current.y, 0};
    const float strength = std::fmax(std::fabs(shake.preset.strength.x), std::fabs(shake.preset.strength.y));
    // The turn grows with the eased offset: at strength 0.3 on both axes, an offset of length 0.15
    // gives half of the preset's rotation.
    if (strength > 0) turn += shake.preset.rotation * (shake.current.Magnitude() / strength);
    ++i;
  }
  if (active_.empty()) return;
  Transform& t = transform();
  // Read after the followers have moved the camera, so the shake sits on this frame's position.
  basePosition_ = t.localPosition();
  baseRotation_ = t.localRotation();
  appliedOffset_ = offset;
  appliedRotation_ = turn;
  shakenPosition_ = basePosition_ + offset;
  t.SetLocalPosition(shakenPosition_);
  if (turn.SqrMagnitude() > 0) t.SetLocalRotation(baseRotation_ * Quat::Euler(turn));
  applied_ = true;
}

}  // namespace engine
