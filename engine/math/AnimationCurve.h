#pragma once
#include <vector>

namespace engine {

/// A designer curve: keyframes with tangents evaluated as cubic Hermite segments, clamped to the
/// first and last key outside their range. Tuned in templates; read once, evaluated per frame.
class AnimationCurve {
 public:
  struct Key {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
  };

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Key> keys);
  /// Two keys joined by a straight line.
  static AnimationCurve Linear(float time0, float value0, float time1, float value1);
  static AnimationCurve Constant(float value);

  float Evaluate(float time) const;
  const std::vector<Key>& Keys() const { return keys_; }
  bool Empty() const { return keys_.empty(); }

 private:
  std::vector<Key> keys_;
};

}  // namespace engine
