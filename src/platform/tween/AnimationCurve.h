#pragma once
// A curve given by keyframes: cubic Hermite between neighbouring keys, using each key's
// out tangent and the next key's in tangent; held at the first and last key's value
// outside their times. Used directly (evaluated by time) and as a tween's easing.

#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope (value per second) arriving at this key
  float outTangent = 0.0f;  // slope leaving this key
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; they are kept sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // From (t0, v0) to (t1, v1) with flat tangents: 3s² − 2s³ between them.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);

  // Inserts a key, keeping the keys sorted by time (a key at an existing time goes after it).
  void AddKey(const Keyframe& key);
  const std::vector<Keyframe>& keys() const { return keys_; }

  // The curve's value at `time`. An empty curve is 0 everywhere; one key is constant.
  float Evaluate(float time) const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
