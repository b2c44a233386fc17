#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Timeline.h"

namespace engine {

class Skeleton;

/// A named event an animation fires at a time ("fireEvent" at 0.4 s).
struct AnimationEventKey {
  float time = 0;
  std::int32_t event = 0;  // index into SkeletonData::events()
};

/// One named animation of a skeleton: timelines of bone and slot properties, and events at times.
/// Immutable once loaded; shared by every skeleton made from the same data.
class Animation {
 public:
  Animation(std::string name, float duration, std::vector<Timeline> timelines, std::vector<AnimationEventKey> events);

  const std::string& name() const { return name_; }
  /// Seconds; one pass of a looping animation.
  float duration() const { return duration_; }
  const std::vector<Timeline>& timelines() const { return timelines_; }
  /// Sorted by time.
  const std::vector<AnimationEventKey>& events() const { return events_; }
  bool IsEmpty() const { return timelines_.empty() && events_.empty(); }

  /// Whether some timeline of this animation animates `propertyId` (Timeline::PropertyId).
  bool Animates(std::uint32_t propertyId) const;

  /// Poses `skeleton` at `time` seconds, blending each property from its current value towards the
  /// keyed one by `weight` (1 = replace). Timelines flagged in `hold` (one flag per timeline, may be
  /// null) use weight 1: the animation that replaces this one blends from them. Attachments switch
  /// only at a weight of at least 0.5.
  void Apply(Skeleton& skeleton, float time, float weight, const std::uint8_t* hold) const;
  /// Puts every property this animation animates back to the setup pose.
  void ResetProperties(Skeleton& skeleton) const;

 private:
  std::string name_;
  float duration_;
  std::vector<Timeline> timelines_;
  std::vector<AnimationEventKey> events_;
  std::vector<std::uint32_t> propertyIds_;  // sorted
};

}  // namespace engine
