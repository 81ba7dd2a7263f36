#pragma once
// How a tween turns its progress into a value. A value tween reads its target once, when
// it starts, hands that start value to its Motion, and from then on writes whatever the
// Motion gives for the current progress. Straight interpolation (LinearMotion) serves
// most tweens; punch, jump, path and shortest-way rotation are Motions of their own.

#include <glm/glm.hpp>
#include <cmath>
#include <type_traits>

#include "platform/Color.h"

namespace engine {

// The progress of one tween at the moment it writes its target.
struct TweenProgress {
  float eased = 0.0f;   // after easing: 0 at the loop's start value, 1 at its end value
  float linear = 0.0f;  // before easing, for motions that keep part of their timing linear
  int cycle = 0;        // loops already played, for incremental loops; 0 otherwise
};

template <class T>
class Motion {
 public:
  virtual ~Motion() = default;
  // Called once, at the tween's first update after its delay, with the target's value.
  // `relative`: the motion's end is an offset from `start`.
  virtual void Begin(const T& start, bool relative) = 0;
  // The value to write at progress `p` (only called after Begin).
  virtual T At(const TweenProgress& p) const = 0;
};

// Interpolation that gives exactly `from` at 0 and exactly `to` at 1 (the common
// from + (to − from)·t form can miss `to` by a rounding step).
inline float Mix(float from, float to, float t) { return from * (1.0f - t) + to * t; }
template <glm::length_t N, glm::qualifier Q>
glm::vec<N, float, Q> Mix(const glm::vec<N, float, Q>& from, const glm::vec<N, float, Q>& to, float t) {
  return from * (1.0f - t) + to * t;
}
inline Color Mix(const Color& from, const Color& to, float t) {
  return {Mix(from.r, to.r, t), Mix(from.g, to.g, t), Mix(from.b, to.b, t), Mix(from.a, to.a, t)};
}
// Integers pass through the real values between and are rounded to the nearest (halves
// to even).
inline int Mix(int from, int to, float t) {
  return static_cast<int>(std::nearbyint(static_cast<double>(from) * (1.0 - t) + static_cast<double>(to) * t));
}

// Offsets for relative ends and incremental loops, written out so that Color needs no
// arithmetic operators of its own.
namespace tweenmath {
template <class T> T Add(const T& a, const T& b) { return a + b; }
template <class T> T Sub(const T& a, const T& b) { return a - b; }
template <class T> T Times(const T& a, int k) {
  if constexpr (std::is_same_v<T, int>) return a * k;
  else return a * static_cast<float>(k);
}
inline Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Color Sub(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline Color Times(const Color& a, int k) {
  const float f = static_cast<float>(k);
  return {a.r * f, a.g * f, a.b * f, a.a * f};
}
}  // namespace tweenmath

// Straight from the start value to `end`. Incremental loops shift both ends by one
// change per loop played.
template <class T>
class LinearMotion : public Motion<T> {
 public:
  explicit LinearMotion(const T& end) : end_(end) {}
  void Begin(const T& start, bool relative) override {
    start_ = start;
    if (relative) end_ = tweenmath::Add(start, end_);
  }
  T At(const TweenProgress& p) const override {
    if (p.cycle == 0) return Mix(start_, end_, p.eased);
    const T shift = tweenmath::Times(tweenmath::Sub(end_, start_), p.cycle);
    return Mix(tweenmath::Add(start_, shift), tweenmath::Add(end_, shift), p.eased);
  }

 protected:
  T start_{};
  T end_;
};

}  // namespace engine
