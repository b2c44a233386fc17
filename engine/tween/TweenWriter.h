#pragma once
#include "engine/tween/TweenPoseHook.h"
#include "engine/tween/TweenSlot.h"

namespace engine {

/// Reads start values from a tween's target and writes eased values back to it.
class TweenWriter {
 public:
  /// Takes the start value from the target and turns relative or rotation targets into absolute
  /// end values. Runs once, when the tween starts (after its delay).
  static void Capture(TweenSlot& slot);
  /// Writes the value at eased progress `e`: exactly the start at 0 and exactly the end at 1.
  /// Components outside the tween's axes are read back from the target, so tweens of different
  /// axes of one transform do not fight.
  static void Apply(TweenSlot& slot, float e, TweenPoseHook* hook);
  /// Height factor of a jump at eased progress `e`: `hops` parabolic arcs, 0 at both ends.
  static float JumpArc(float e, int hops);

 private:
  static TweenValue Read(TweenSlot& slot);
  static void Write(TweenSlot& slot, const TweenValue& value, TweenPoseHook* hook);
};

}  // namespace engine
