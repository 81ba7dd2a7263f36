/*
 * Maps tween progress to an eased fraction. Evaluate settles everything at or outside the ends,
 * and Interior applies the chosen formula strictly between 0 and 1. The formulas may therefore be
 * slightly off at the ends, or undefined outside them, without a caller seeing it.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Sets how far the Back curves overshoot: InBack dips to about -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;
// InOutBack halves the height of each side; the larger factor brings its dip back to about -0.1.
constexpr float kBackInOut = kBack * 1.525f;
// Interior multiplies t by 10 before this factor, so a full turn takes 3 / 10 = 0.3 of the
// progress.
constexpr float kElasticPhase = 2.0f * kPi / 3.0f;       // period 0.3
// Used with 20t, so the 0.45 is measured on each half's own 0 to 1 scale and is 0.225 of the whole
// progress.
constexpr float kElasticInOutPhase = 2.0f * kPi / 4.5f;  // period 0.45

// The InOut form of a power curve: In on the first half, mirrored Out on the second.
float InOutPower(float t, float n) {
  // For n = 3, t = 0.25 gives 4 * 0.015625 = 0.0625 and t = 0.75 gives 1 - 0.125 / 2 = 0.9375.
  // Both branches reach 0.5 at the middle, so there is no jump.
  return t < 0.5f ? std::pow(2.0f, n - 1.0f) * std::pow(t, n) : 1.0f - std::pow(-2.0f * t + 2.0f, n) / 2.0f;
}

// Four parabolas of equal steepness, each shifted to its own low point. The added heights make
// neighbours meet at 1: at t = 2 / d the second gives 0.25 + 0.75 and the third 0.0625 + 0.9375.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float Interior(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad: return InOutPower(t, 2.0f);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic: return InOutPower(t, 3.0f);
    case Ease::InQuart: return std::pow(t, 4.0f);
    case Ease::OutQuart: return 1.0f - std::pow(1.0f - t, 4.0f);
    case Ease::InOutQuart: return InOutPower(t, 4.0f);
    case Ease::InQuint: return std::pow(t, 5.0f);
    case Ease::OutQuint: return 1.0f - std::pow(1.0f - t, 5.0f);
    case Ease::InOutQuint: return InOutPower(t, 5.0f);
    // At t = 0 this would give 2^-10, about 0.001, rather than 0, which is why Evaluate pins the
    // ends.
    case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    // The root needs t no greater than 1; beyond it the result would be NaN.
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
    case Ease::InElastic: return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElasticPhase);
    case Ease::OutElastic: return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kElasticPhase) + 1.0f;
    case Ease::InOutElastic:
      return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOutPhase)) / 2.0f
                      : std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOutPhase) / 2.0f + 1.0f;
    case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      const float u = 2.0f * t;
      return t < 0.5f ? u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f
                      : ((u - 2.0f) * (u - 2.0f) * ((kBackInOut + 1.0f) * (u - 2.0f) + kBackInOut) + 2.0f) / 2.0f;
    }
    // The In form is the Out form turned about the centre: progress and result are both subtracted
    // from 1.
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  // Reached only by a value that is none of the enumerators, which then eases linearly.
  return t;
}

}  // namespace

// NaN fails the first comparison and so gives 0.
float Evaluate(Ease ease, float t) {
  // The end points are pinned so that rounding inside a formula never stops a tween
  // short of (or past) its end value.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return Interior(ease, t);
}

}  // namespace engine
