#pragma once
#include <cstdint>
#include <vector>

namespace engine {

/// What a timeline animates. Bone values are relative to the bone's setup pose: a rotation in
/// degrees added to it, a translation in world units added to it, a scale multiplying it. Slot
/// colours and attachments are absolute.
enum class TimelineProperty : std::uint8_t { BoneRotate, BoneTranslate, BoneScale, SlotColor, SlotAttachment };

/// How a key moves on to the next one.
enum class KeyCurve : std::uint8_t { Linear, Stepped, Smooth, EaseIn, EaseOut };

/// One key: its time in seconds from the animation's start, up to four values (rotation: 1;
/// translation and scale: x, y; colour: r, g, b, a) and, for attachment keys, the attachment name
/// id (-1 = show nothing).
struct TimelineKey {
  float time = 0;
  float value[4] = {0, 0, 0, 0};
  std::int32_t ref = -1;
  KeyCurve curve = KeyCurve::Linear;
};

/// Keys of one property of one bone or slot, sorted by time.
struct Timeline {
  TimelineProperty property = TimelineProperty::BoneRotate;
  std::int32_t target = 0;  // bone or slot index
  std::vector<TimelineKey> keys;

  /// Identifies the animated property across animations (same property of the same target).
  std::uint32_t PropertyId() const {
    return (static_cast<std::uint32_t>(property) << 24) | static_cast<std::uint32_t>(target);
  }

  /// The values at `time`: the first key's before it, the last key's after it, otherwise the two
  /// surrounding keys mixed along the earlier key's curve. `ref` gets the active key's ref.
  void Sample(float time, float out[4], std::int32_t& ref) const;
};

/// Eased progress 0..1 of a curve.
float EvaluateCurve(KeyCurve curve, float t);

}  // namespace engine
