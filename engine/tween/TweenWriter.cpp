/*
 * Carries values between a tween's slot and the thing it animates. Capture has to run first, since
 * it fixes the absolute start and end in the slot. Apply mixes those two by the eased progress and
 * passes the result to Write, which picks the setter, the pose hook or the transform by the
 * tween's kind. No state is kept here, so whatever lasts between steps lives in the slot.
 */
#include "engine/tween/TweenWriter.h"

#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr std::uint8_t kXyz = 0x7;

bool Has(std::uint8_t axes, int i) {
  return (axes & (1u << i)) != 0;
}

// The turn from `from` to `to` that never exceeds half a turn.
double ShortestTurn(double from, double to) {
  // fmod keeps the sign of the difference, so both corrections are needed. From 350 to 10 gives
  // -340, which becomes 20.
  double d = std::fmod(to - from, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

Quat EulerOf(const TweenValue& v) {
  return Quat::Euler(v.AsVec3());
}

}  // namespace

TweenValue TweenWriter::Read(TweenSlot& slot) {
  const Transform* t = slot.transform;
  switch (slot.kind) {
    case TweenKind::Position:
    case TweenKind::Jump:
      return TweenValue::Of(t->position());
    case TweenKind::LocalPosition:
      return TweenValue::Of(t->localPosition());
    case TweenKind::Scale:
      return TweenValue::Of(t->localScale());
    case TweenKind::Rotation:
      return TweenValue::Of(t->eulerAngles());
    case TweenKind::LocalRotation:
      return TweenValue::Of(t->localEulerAngles());
    case TweenKind::Value: {
      TweenValue v;
      if (slot.getter) slot.getter(v);
      return v;
    }
    case TweenKind::Sequence:
    case TweenKind::Callback:
      break;
  }
  return {};
}

void TweenWriter::Capture(TweenSlot& slot) {
  if (slot.kind == TweenKind::Sequence || slot.kind == TweenKind::Callback) return;
  slot.from = Read(slot);
  const bool rotation = slot.kind == TweenKind::Rotation || slot.kind == TweenKind::LocalRotation;
  for (int i = 0; i < 4; ++i) {
    double& to = slot.to.v[i];
    // Relative wins over the shortest turn, so a relative 720 degrees stays two full turns. The
    // shortest turn may leave the end outside 0 to 360: 350 to 10 is stored as 370, and plain
    // interpolation then goes the short way.
    if (slot.relative) {
      to = slot.from.v[i] + to;
    } else if (rotation && slot.rotateMode == RotateMode::Shortest) {
      to = slot.from.v[i] + ShortestTurn(slot.from.v[i], to);
    }
  }
}

float TweenWriter::JumpArc(float e, int hops) {
  // Written as a negated test so that NaN also gives 0.
  if (!(e > 0) || e >= 1 || hops <= 0) return 0;
  // With 2 hops, e = 0.25 gives u = 0.5 and a factor of 1, the top of the first arc.
  const float u = e * static_cast<float>(hops);
  const float f = u - std::floor(u);
  return 4 * f * (1 - f);
}

void TweenWriter::Apply(TweenSlot& slot, float e, TweenPoseHook* hook) {
  const bool everyAxis = slot.kind == TweenKind::Jump ||
                         (slot.kind == TweenKind::Value ? slot.axes == 0xF : (slot.axes & kXyz) == kXyz);
  TweenValue value = everyAxis ? TweenValue{} : Read(slot);
  for (int i = 0; i < 4; ++i) {
    if (!everyAxis && !Has(slot.axes, i)) continue;
    const double a = slot.from.v[i];
    const double b = slot.to.v[i];
    // The ends are copied because the formula could round; an e outside 0 to 1 extrapolates past
    // them.
    value.v[i] = e == 1.0f ? b : (e == 0.0f ? a : a + (b - a) * e);
  }
  if (slot.kind == TweenKind::Jump) value.v[1] += slot.jumpHeight * JumpArc(e, slot.hops);
  Write(slot, value, hook);
}

void TweenWriter::Write(TweenSlot& slot, const TweenValue& value, TweenPoseHook* hook) {
  if (slot.kind == TweenKind::Value) {
    if (slot.setter) slot.setter(value);
    return;
  }
  Transform& t = *slot.transform;  // every kind below is a transform tween
  Transform* parent = t.parent();
  switch (slot.kind) {
    case TweenKind::Position:
    case TweenKind::Jump:
      if (hook == nullptr || !hook->MovePosition(t, value.AsVec3())) t.SetPosition(value.AsVec3());
      break;
    case TweenKind::LocalPosition:
      // The hook gets a world position, hence the parent's transform; if it declines, the local
      // value is written unconverted.
      if (hook == nullptr || !hook->MovePosition(t, parent != nullptr ? parent->TransformPoint(value.AsVec3())
                                                                      : value.AsVec3())) {
        t.SetLocalPosition(value.AsVec3());
      }
      break;
    case TweenKind::Scale:
      t.SetLocalScale(value.AsVec3());
      break;
    case TweenKind::Rotation:
      if (hook == nullptr || !hook->MoveRotation(t, EulerOf(value))) t.SetRotation(EulerOf(value));
      break;
    case TweenKind::LocalRotation:
      if (hook == nullptr ||
          !hook->MoveRotation(t, parent != nullptr ? parent->rotation() * EulerOf(value) : EulerOf(value))) {
        t.SetLocalRotation(EulerOf(value));
      }
      break;
    case TweenKind::Value:
    case TweenKind::Sequence:
    case TweenKind::Callback:
      break;
  }
}

}  // namespace engine
