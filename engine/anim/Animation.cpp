/*
 * Holds the keyed data of one animation and writes it into a skeleton. Apply samples each
 * timeline, combines the key with the setup pose and blends from the value the skeleton has at
 * that moment, so results depend on what was applied before. ResetProperties supplies the clean
 * starting point, and AnimationState runs it for its live entries before applying them.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Skeleton.h"

namespace engine {
namespace {

/// The signed difference from `from` to `to` the short way round, in (-180, 180].
float AngleDelta(float from, float to) {
  // fmod leaves a value between -360 and 360, so one correction is enough: from 350 to 10 gives
  // -340, then 20.
  float delta = std::fmod(to - from, 360.0f);
  if (delta > 180) delta -= 360;
  if (delta <= -180) delta += 360;
  return delta;
}

float Blend(float current, float target, float weight) {
  // Full weight returns the target itself, free of rounding error.
  return weight >= 1 ? target : current + (target - current) * weight;
}

}  // namespace

Animation::Animation(std::string name, float duration, std::vector<Timeline> timelines,
                     std::vector<AnimationEventKey> events)
    : name_(std::move(name)), duration_(duration), timelines_(std::move(timelines)), events_(std::move(events)) {
  // The stable sort keeps events with equal times in the order they were given.
  std::stable_sort(events_.begin(), events_.end(),
                   [](const AnimationEventKey& x, const AnimationEventKey& y) { return x.time < y.time; });
  propertyIds_.reserve(timelines_.size());
  for (const Timeline& timeline : timelines_) propertyIds_.push_back(timeline.PropertyId());
  // Animates uses a binary search, which needs this order.
  std::sort(propertyIds_.begin(), propertyIds_.end());
}

bool Animation::Animates(std::uint32_t propertyId) const {
  return std::binary_search(propertyIds_.begin(), propertyIds_.end(), propertyId);
}

void Animation::Apply(Skeleton& skeleton, float time, float weight, const std::uint8_t* hold) const {
  const auto& boneSetup = skeleton.data().bones();
  for (std::size_t i = 0; i < timelines_.size(); ++i) {
    const Timeline& timeline = timelines_[i];
    // A held timeline is applied in full because the incoming animation blends from it. With setup
    // 0, old key 10 and new key 20 at half weight, holding gives 10 and then 15; without it the
    // old one would give 5 and the result 12.5.
    const float w = hold != nullptr && hold[i] != 0 ? 1.0f : weight;
    if (w <= 0 && timeline.property != TimelineProperty::SlotAttachment) continue;
    float v[4] = {0, 0, 0, 0};
    std::int32_t ref = -1;
    timeline.Sample(time, v, ref);
    switch (timeline.property) {
      case TimelineProperty::BoneRotate: {
        Bone& bone = skeleton.bones()[timeline.target];
        // Rotation and translation keys are offsets added to the setup pose, while scale keys
        // multiply it: setup scale 2 with key 1.5 gives 3. Colour keys replace the setup colour.
        const float target = boneSetup[timeline.target].rotation + v[0];
        // Blending follows the short way round: from 170 towards -170 at half weight gives 180,
        // not 0.
        bone.rotation = w >= 1 ? target : bone.rotation + AngleDelta(bone.rotation, target) * w;
        break;
      }
      case TimelineProperty::BoneTranslate: {
        Bone& bone = skeleton.bones()[timeline.target];
        bone.x = Blend(bone.x, boneSetup[timeline.target].x + v[0], w);
        bone.y = Blend(bone.y, boneSetup[timeline.target].y + v[1], w);
        break;
      }
      case TimelineProperty::BoneScale: {
        Bone& bone = skeleton.bones()[timeline.target];
        bone.scaleX = Blend(bone.scaleX, boneSetup[timeline.target].scaleX * v[0], w);
        bone.scaleY = Blend(bone.scaleY, boneSetup[timeline.target].scaleY * v[1], w);
        break;
      }
      case TimelineProperty::SlotColor: {
        Color& color = skeleton.slots()[timeline.target].color;
        color = w >= 1 ? Color{v[0], v[1], v[2], v[3]} : Color::Lerp(color, Color{v[0], v[1], v[2], v[3]}, w);
        break;
      }
      case TimelineProperty::SlotAttachment:
        if (w >= 0.5f) skeleton.SetAttachment(timeline.target, ref);
        break;
    }
  }
}

// Restores only the properties that have a timeline here, so the rest of the skeleton keeps its
// pose.
void Animation::ResetProperties(Skeleton& skeleton) const {
  const auto& boneSetup = skeleton.data().bones();
  const auto& slotSetup = skeleton.data().slots();
  for (const Timeline& timeline : timelines_) {
    const std::int32_t t = timeline.target;
    switch (timeline.property) {
      case TimelineProperty::BoneRotate: skeleton.bones()[t].rotation = boneSetup[t].rotation; break;
      case TimelineProperty::BoneTranslate:
        skeleton.bones()[t].x = boneSetup[t].x;
        skeleton.bones()[t].y = boneSetup[t].y;
        break;
      case TimelineProperty::BoneScale:
        skeleton.bones()[t].scaleX = boneSetup[t].scaleX;
        skeleton.bones()[t].scaleY = boneSetup[t].scaleY;
        break;
      case TimelineProperty::SlotColor: skeleton.slots()[t].color = slotSetup[t].color; break;
      case TimelineProperty::SlotAttachment: skeleton.SetAttachment(t, slotSetup[t].attachment); break;
    }
  }
}

}  // namespace engine
