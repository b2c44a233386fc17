/*
 * Samples sorted keys at a given time, holding the end keys outside their range and easing between
 * neighbours inside it.
 */
#include "engine/anim/Timeline.h"

#include <algorithm>

namespace engine {

float EvaluateCurve(KeyCurve curve, float t) {
  switch (curve) {
    case KeyCurve::Linear: return t;
    case KeyCurve::Stepped: return 0;
    case KeyCurve::Smooth: return t * t * (3 - 2 * t);
    case KeyCurve::EaseIn: return t * t;
    case KeyCurve::EaseOut: return 1 - (1 - t) * (1 - t);
  }
  return t;
}

void Timeline::Sample(float time, float out[4], std::int32_t& ref) const {
  // With no keys, out and ref keep whatever the caller put in them.
  if (keys.empty()) return;
  // First key later than `time`; the one before it is the active key.
  const auto later = std::upper_bound(keys.begin(), keys.end(), time,
                                      [](float t, const TimelineKey& key) { return t < key.time; });
  // A time equal to a key's makes that key the active one; among keys sharing a time, the last
  // wins.
  if (later == keys.begin() || later == keys.end()) {
    const TimelineKey& key = later == keys.begin() ? keys.front() : keys.back();
    std::copy(key.value, key.value + 4, out);
    ref = key.ref;
    return;
  }
  const TimelineKey& from = *(later - 1);
  const TimelineKey& to = *later;
  const float span = to.time - from.time;
  // Keys at 1 s and 3 s sampled at 1.5 s give 0.25, which EaseIn turns into 0.0625.
  const float t = EvaluateCurve(from.curve, span > 0 ? (time - from.time) / span : 1.0f);
  for (int i = 0; i < 4; ++i) out[i] = from.value[i] + (to.value[i] - from.value[i]) * t;
  ref = from.ref;
}

}  // namespace engine
