/*
 * Turns each tween request into a filled slot of the current TweenManager and returns a handle
 * made from the slot's id. The factories only record the end value, axes, duration and options;
 * start values are not read here, because TweenWriter::Capture takes them when the tween starts.
 * Creating goes through TweenManager::Current, while the calls that act on existing tweens go
 * through Find and report 0 or false when there is no manager.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Bit i stands for component i of a TweenValue, the same layout TweenWriter tests when it decides
// which components to write.
constexpr std::uint8_t kX = 0x1;
constexpr std::uint8_t kY = 0x2;
constexpr std::uint8_t kZ = 0x4;
constexpr std::uint8_t kXyz = kX | kY | kZ;

TweenSlot& NewSlot(TweenManager& manager, TweenKind kind, float duration) {
  TweenSlot& slot = manager.Create(kind);
  // A negative duration becomes 0. With 0 as the first argument NaN does too, because std::max
  // returns its first argument when the comparison is false.
  slot.duration = std::max(0.0f, duration);
  return slot;
}

TweenSlot& TransformSlot(TweenManager& manager, TweenKind kind, Transform& transform, Vec3 to,
                         std::uint8_t axes, float duration) {
  TweenSlot& slot = NewSlot(manager, kind, duration);
  slot.transform = &transform;
  // The key is the transform's address, so Kill, Pause and Play need that same pointer to match.
  // The link holds the game object's id, a separate tie to the object.
  slot.key = &transform;
  slot.link = transform.gameObject().Id();
  slot.linked = true;
  slot.to = TweenValue::Of(to);
  slot.axes = axes;
  return slot;
}

Tween MakeTransform(TweenKind kind, Transform& transform, Vec3 to, std::uint8_t axes, float duration) {
  TweenManager& manager = TweenManager::Current();
  return Tween(manager.IdOf(TransformSlot(manager, kind, transform, to, axes, duration)));
}

Tween MakeRotation(TweenKind kind, Transform& transform, Vec3 euler, std::uint8_t axes, float duration,
                   RotateMode mode) {
  TweenManager& manager = TweenManager::Current();
  TweenSlot& slot = TransformSlot(manager, kind, transform, euler, axes, duration);
  slot.rotateMode = mode;
  return Tween(manager.IdOf(slot));
}

}  // namespace

Tween Tweens::Move(Transform& transform, Vec3 to, float duration) {
  return MakeTransform(TweenKind::Position, transform, to, kXyz, duration);
}

Tween Tweens::MoveBy(Transform& transform, Vec3 offset, float duration) {
  // The offset sits in the slot's end value until Capture adds the start position. An offset of
  // (3, 0, 0) from (1, 2, 0) ends at (4, 2, 0), counted from where the transform is when the tween
  // starts, not when this is called.
  return Move(transform, offset, duration).SetRelative();
}

Tween Tweens::MoveX(Transform& transform, float x, float duration) {
  // The zeros for y and z are placeholders. The kX mask keeps them from being written, so the mask
  // and the filled component must agree.
  return MakeTransform(TweenKind::Position, transform, {x, 0, 0}, kX, duration);
}

Tween Tweens::MoveY(Transform& transform, float y, float duration) {
  return MakeTransform(TweenKind::Position, transform, {0, y, 0}, kY, duration);
}

Tween Tweens::LocalMove(Transform& transform, Vec3 to, float duration) {
  return MakeTransform(TweenKind::LocalPosition, transform, to, kXyz, duration);
}

Tween Tweens::LocalMoveX(Transform& transform, float x, float duration) {
  return MakeTransform(TweenKind::LocalPosition, transform, {x, 0, 0}, kX, duration);
}

Tween Tweens::LocalMoveY(Transform& transform, float y, float duration) {
  return MakeTransform(TweenKind::LocalPosition, transform, {0, y, 0}, kY, duration);
}

Tween Tweens::Scale(Transform& transform, Vec3 to, float duration) {
  return MakeTransform(TweenKind::Scale, transform, to, kXyz, duration);
}

Tween Tweens::Scale(Transform& transform, float uniform, float duration) {
  return Scale(transform, {uniform, uniform, uniform}, duration);
}

Tween Tweens::ScaleX(Transform& transform, float x, float duration) {
  // Without the mask the zeros would flatten the object in y and z.
  return MakeTransform(TweenKind::Scale, transform, {x, 0, 0}, kX, duration);
}

Tween Tweens::ScaleY(Transform& transform, float y, float duration) {
  return MakeTransform(TweenKind::Scale, transform, {0, y, 0}, kY, duration);
}

Tween Tweens::Rotate(Transform& transform, Vec3 euler, float duration, RotateMode mode) {
  return MakeRotation(TweenKind::Rotation, transform, euler, kXyz, duration, mode);
}

Tween Tweens::LocalRotate(Transform& transform, Vec3 euler, float duration, RotateMode mode) {
  return MakeRotation(TweenKind::LocalRotation, transform, euler, kXyz, duration, mode);
}

Tween Tweens::RotateZ(Transform& transform, float degrees, float duration, RotateMode mode) {
  // With the shortest mode, 370 degrees from a start of 0 turns by only 10. The x and y angles are
  // read back from the transform at each step.
  return MakeRotation(TweenKind::Rotation, transform, {0, 0, degrees}, kZ, duration, mode);
}

Tween Tweens::LocalRotateZ(Transform& transform, float degrees, float duration, RotateMode mode) {
  return MakeRotation(TweenKind::LocalRotation, transform, {0, 0, degrees}, kZ, duration, mode);
}

Tween Tweens::Jump(Transform& transform, Vec3 to, float height, int hops, float duration) {
  TweenManager& manager = TweenManager::Current();
  TweenSlot& slot = TransformSlot(manager, TweenKind::Jump, transform, to, kXyz, duration);
  slot.jumpHeight = height;
  // With 0 hops TweenWriter::JumpArc returns 0, so the jump becomes a plain move along the
  // straight line and the height has no effect.
  slot.hops = std::max(0, hops);
  return Tween(manager.IdOf(slot));
}

Tween Tweens::MakeValue(InlineFunction<void(TweenValue&)> getter,
                        InlineFunction<void(const TweenValue&)> setter, TweenValue to, std::uint8_t axes,
                        float duration) {
  TweenManager& manager = TweenManager::Current();
  TweenSlot& slot = NewSlot(manager, TweenKind::Value, duration);
  // No key or link is set here, unlike for transform tweens, so the caller has to name a target
  // before the tween can be found by one.
  slot.getter = std::move(getter);
  slot.setter = std::move(setter);
  slot.to = to;
  slot.axes = axes;
  return Tween(manager.IdOf(slot));
}

// The return type is qualified because inside Tweens the plain name Sequence means this function.
engine::Sequence Tweens::Sequence() {
  TweenManager& manager = TweenManager::Current();
  return engine::Sequence(manager.IdOf(manager.Create(TweenKind::Sequence)));
}

int Tweens::Kill(const void* target, bool complete) {
  // Find may return null, so killing by target is harmless when no manager exists: nothing
  // matched, and the count is 0.
  TweenManager* manager = TweenManager::Find();
  return manager != nullptr ? manager->KillTarget(target, complete) : 0;
}

int Tweens::Pause(const void* target) {
  TweenManager* manager = TweenManager::Find();
  return manager != nullptr ? manager->PauseTarget(target) : 0;
}

int Tweens::Play(const void* target) {
  TweenManager* manager = TweenManager::Find();
  return manager != nullptr ? manager->PlayTarget(target) : 0;
}

bool Tweens::IsTweening(const void* target) {
  TweenManager* manager = TweenManager::Find();
  return manager != nullptr && manager->IsTweening(target);
}

int Tweens::KillAll(bool complete) {
  TweenManager* manager = TweenManager::Find();
  return manager != nullptr ? manager->KillAll(complete) : 0;
}

}  // namespace engine
