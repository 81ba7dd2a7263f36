// Easing functions and animation curves.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"

using engine::AnimationCurve;
using engine::Ease;
using engine::Evaluate;

namespace {

// The three forms of one curve, grouped so that the relations between them can be tested in a
// loop.
struct Family {
  const char* name;
  Ease in, out, inOut;
};

// Linear has no such triple, so it is left to the tests that name it or walk the whole enum.
const std::vector<Family> kFamilies = {
    {"Sine", Ease::InSine, Ease::OutSine, Ease::InOutSine},
    {"Quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {"Cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
    {"Quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {"Quint", Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
    {"Expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {"Circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
    {"Elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    {"Back", Ease::InBack, Ease::OutBack, Ease::InOutBack},
    {"Bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};

TEST(TweenEase, MidpointsMatchTheClosedForms) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Sets how far Back overshoots. InBack is (c1 + 1)t³ - c1·t², which at 0.5 is about 0.3377 -
  // 0.4254 = -0.0877, already below zero.
  const float c1 = 1.70158f;
  // Out values are one minus the In value at the mirrored time: InBounce at 0.5 is 1 - 0.765625 =
  // 0.234375. The first half of InOutQuad is 2t², so 0.25 gives 0.125.
  const std::vector<Case> cases = {
      {Ease::Linear, 0.5f, 0.5f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.5f, 0.5f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
      {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
      {Ease::InOutSine, 0.25f, (1.0f - std::sqrt(0.5f)) / 2.0f},
      {Ease::InExpo, 0.5f, 1.0f / 32.0f},
      {Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
      {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
      {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
      {Ease::InBack, 0.5f, (c1 + 1) * 0.125f - c1 * 0.25f},
      {Ease::OutBack, 0.5f, 1.0f + (c1 + 1) * -0.125f + c1 * 0.25f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutBounce, 0.25f, 7.5625f * 0.0625f},
      {Ease::InBounce, 0.5f, 0.234375f},
      // Amplitude 1, period 0.3: 2^-5 of the swing at the midpoint, sin = 1/2 there.
      {Ease::OutElastic, 0.5f, 1.0f + 1.0f / 64.0f},
      {Ease::InElastic, 0.5f, -1.0f / 64.0f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(TweenEase, EveryEaseStartsAtZeroAndEndsExactlyAtOne) {
  // Walks the enum by number, which relies on its values being contiguous from zero with
  // InOutBounce last. An ease added after that one is not visited unless this bound moves.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    const Ease ease = static_cast<Ease>(e);
    // Exact equality matters at both ends. The plain exponential formula gives 2^-10, about 0.001,
    // at zero, so the ends need handling of their own.
    EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f) << e;
    EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f) << e;
    EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f) << e << " clamps below";
    EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f) << e << " clamps above";
  }
}

TEST(TweenEase, OutMirrorsInAndInOutJoinsThemAtTheMiddle) {
  for (const Family& f : kFamilies) {
    for (float t = 0.05f; t < 1.0f; t += 0.05f) {
      // For Quad at 0.25 both sides are 1 - 0.75² = 0.4375.
      EXPECT_NEAR(Evaluate(f.out, t), 1.0f - Evaluate(f.in, 1.0f - t), 1e-5f) << f.name << " at " << t;
      // InOut is symmetric about its midpoint: InOutQuad gives 0.125 at 0.25 and 0.875 at 0.75.
      EXPECT_NEAR(Evaluate(f.inOut, t), 1.0f - Evaluate(f.inOut, 1.0f - t), 1e-5f) << f.name << " at " << t;
    }
    EXPECT_NEAR(Evaluate(f.inOut, 0.5f), 0.5f, 1e-5f) << f.name;
    // The first half of InOut is In played at double speed and half height (elastic and
    // back use a wider period and overshoot in their InOut form, so only check the rest).
    if (f.in != Ease::InElastic && f.in != Ease::InBack) {
      // For Quad this is 0.4² / 2 = 0.08, the same as 2 · 0.2².
      EXPECT_NEAR(Evaluate(f.inOut, 0.2f), Evaluate(f.in, 0.4f) / 2.0f, 1e-5f) << f.name;
    }
  }
}

TEST(TweenEase, BackAndElasticOvershootWhileTheOthersStayInRange) {
  // Starts from the end values 0 and 1 and samples 999 points between them, so a curve that never
  // leaves the range returns exactly {0, 1} and anything else is overshoot.
  auto range = [](Ease e) {
    float lo = 0, hi = 1;
    for (int i = 1; i < 1000; ++i) {
      const float v = Evaluate(e, static_cast<float>(i) / 1000.0f);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    return std::pair{lo, hi};
  };
  EXPECT_NEAR(range(Ease::OutBack).second, 1.1f, 0.01f);  // the classic 10% overshoot
  EXPECT_NEAR(range(Ease::InBack).first, -0.1f, 0.01f);
  // At t = 0.15 the sine is at its top while 2^-1.5, about 0.35, of the swing is left, so the
  // curve passes 1.35.
  EXPECT_GT(range(Ease::OutElastic).second, 1.3f);
  EXPECT_LT(range(Ease::InElastic).first, -0.3f);
  for (const Family& f : kFamilies) {
    if (f.in == Ease::InElastic || f.in == Ease::InBack) continue;
    for (Ease e : {f.in, f.out, f.inOut}) {
      auto [lo, hi] = range(e);
      EXPECT_GE(lo, 0.0f) << f.name;
      EXPECT_LE(hi, 1.0f) << f.name;
    }
  }
}

TEST(TweenCurve, HermiteBetweenKeysAndHeldOutside) {
  const AnimationCurve easeInOut = AnimationCurve::EaseInOut(0, 0, 1, 1);
  // Arguments are start time, start value, end time and end value: the slope is (6 - 2) / 2 = 2,
  // so time 0.5 gives 3.
  const AnimationCurve line = AnimationCurve::Linear(0, 2, 2, 6);
  // Out of order on purpose: keys are sorted on the way in.
  const AnimationCurve hill({{2, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 0}});
  struct Case {
    const AnimationCurve* curve;
    float time;
    float expected;
  };
  // Flat tangents reduce the span to 3t² - 2t³, which at 0.25 is 0.1875 - 0.03125 = 0.15625. Times
  // outside the keys hold the nearest end value, as with -3, 7 and 9.
  for (const Case& c : std::vector<Case>{
           {&easeInOut, 0.25f, 3 * 0.0625f - 2 * 0.015625f},
           {&easeInOut, 0.5f, 0.5f},
           {&easeInOut, 1.0f, 1.0f},
           {&easeInOut, -3.0f, 0.0f},
           {&easeInOut, 7.0f, 1.0f},
           {&line, 0.5f, 3.0f},
           {&line, 1.5f, 5.0f},
           {&line, 9.0f, 6.0f},
           {&hill, 1.0f, 1.0f},
           {&hill, 0.5f, 0.5f},
           {&hill, 1.5f, 0.5f},
       })
    EXPECT_NEAR(c.curve->Evaluate(c.time), c.expected, 1e-5f) << "at " << c.time;
}

TEST(TweenCurve, TangentsShapeTheSpan) {
  // Leaving the first key at slope 3 and arriving flat: at the middle of the span the
  // Hermite basis gives h10·3 + h01 = 0.125·3 + 0.5.
  AnimationCurve c;
  c.AddKey({1, 1, 0, 0});
  // A key lists time, value, incoming slope and outgoing slope. This earlier key is added second,
  // so AddKey has to place it by time.
  c.AddKey({0, 0, 0, 3});
  ASSERT_EQ(c.keys().front().time, 0.0f);
  EXPECT_NEAR(c.Evaluate(0.5f), 0.875f, 1e-5f);
  // A curve without keys evaluates to zero; with a single key it gives that key's value at any
  // time, even before the key.
  EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
  EXPECT_EQ(AnimationCurve({{4, 7, 0, 0}}).Evaluate(0.3f), 7.0f);
}

}  // namespace
