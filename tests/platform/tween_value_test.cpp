// Value tweens: end values, easing, delay, loops, callbacks, handles and time.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "TweenFixture.h"

using engine::AnimationCurve;
using engine::Color;
using engine::Ease;
using engine::LoopType;
using engine::Tween;

namespace {

// With a linear ease and an end value of 1, a Unit tween that starts at 0 has the elapsed share of
// its duration as its value, so the tests can read times straight off values.f.
class ValueTweenTest : public TweenTest {
 protected:
  // A linear float tween 0 → 1 on `values.f`.
  Tween Unit(float seconds = 1.0f) { return values.Float(1.0f, seconds).SetEase(Ease::Linear); }
};

// The comparisons are exact on purpose. Interpolating with start + (end - start) can miss an end
// such as 0.3 by a rounding error, so the last frame has to write the end value itself.
TEST_F(ValueTweenTest, EveryValueTypeEndsExactlyOnItsEndValue) {
  TweenedValues& v = values;
  const glm::vec4 end4(0.1f, 0.7f, 0.3f, 0.9f);
  const Color yellow{1, 0.92156863f, 0.015686275f, 1};
  tweens.To<float>(&v, [&] { return v.f; }, [&](const float& x) { v.f = x; }, 0.3f, 0.7f);
  tweens.To<int>(&v, [&] { return v.i; }, [&](const int& x) { v.i = x; }, 17, 0.7f);
  tweens.To<glm::vec2>(&v, [&] { return v.v2; }, [&](const glm::vec2& x) { v.v2 = x; }, glm::vec2(0.1f, -0.3f), 0.7f);
  tweens.To<glm::vec3>(&v, [&] { return v.v3; }, [&](const glm::vec3& x) { v.v3 = x; }, glm::vec3(0.1f, 0.2f, 0.3f), 0.7f);
  tweens.To<glm::vec4>(&v, [&] { return v.v4; }, [&](const glm::vec4& x) { v.v4 = x; }, end4, 0.7f);
  tweens.To<Color>(&v, [&] { return v.color; }, [&](const Color& x) { v.color = x; }, yellow, 0.7f);
  Seconds(0.7f);
  EXPECT_EQ(v.f, 0.3f);
  EXPECT_EQ(v.i, 17);
  EXPECT_EQ(v.v2, glm::vec2(0.1f, -0.3f));
  EXPECT_EQ(v.v3, glm::vec3(0.1f, 0.2f, 0.3f));
  EXPECT_EQ(v.v4, end4);
  EXPECT_EQ(v.color, yellow);
}

TEST_F(ValueTweenTest, IntegersAreRoundedOnTheWay) {
  std::vector<int> seen;
  tweens.To<int>(&values, [&] { return values.i; }, [&](const int& x) { values.i = x; }, 10, 1.0f)
      .SetEase(Ease::Linear)
      .OnUpdate([&] { seen.push_back(values.i); });
  Seconds(1.0f);
  // One update a frame, 50 a second, so seen[k] is the value after (k + 1) · 0.02 s. An assertion
  // that stops the test, because the indexing below relies on the size.
  ASSERT_EQ(seen.size(), 50u);
  EXPECT_EQ(seen[4], 1);    // 0.1 s: exactly 1
  EXPECT_EQ(seen[6], 1);    // 0.14 s: 1.4 rounds down
  EXPECT_EQ(seen[7], 2);    // 0.16 s: 1.6 rounds up
  EXPECT_EQ(seen.back(), 10);
}

// At half time OutQuad has covered 1 - 0.5² = 0.75 of the way and InQuad 0.5² = 0.25, so the two
// defaults are told apart by 7.5 and 2.5.
TEST_F(ValueTweenTest, TheDefaultEaseIsOutQuadAndConfigurable) {
  values.Float(10.0f, 1.0f);
  Seconds(0.5f);
  EXPECT_NEAR(values.f, 7.5f, 1e-4f);
  Seconds(0.5f);

  tweens.SetDefaultEase(Ease::InQuad);
  // The first tween left 10 here, and the next one takes its start from this value; from 10 to 10
  // nothing would move.
  values.f = 0;
  values.Float(10.0f, 1.0f);
  Seconds(0.5f);
  EXPECT_NEAR(values.f, 2.5f, 1e-4f);
}

TEST_F(ValueTweenTest, AnAnimationCurveCanEaseATween) {
  Unit().SetEase(AnimationCurve::EaseInOut(0, 0, 1, 1));
  Seconds(0.2f);
  // The curve with flat ends is 3t² - 2t³; at t = 0.2 that is 0.12 - 0.016 = 0.104.
  EXPECT_NEAR(values.f, 3 * 0.04f - 2 * 0.008f, 1e-4f);
  Seconds(0.8f);
  EXPECT_EQ(values.f, 1.0f);
}

TEST_F(ValueTweenTest, TheStartValueIsReadWhenTheDelayEnds) {
  bool started = false;
  Unit().SetDelay(0.5f).OnStart([&] { started = true; });
  Seconds(0.4f);
  EXPECT_FALSE(started);
  EXPECT_EQ(values.f, 0.0f);
  values.f = 0.5f;  // moved by someone else during the delay
  // Completes the 0.5 s of delay. The tween starts on this frame, reading 0.5 as its start, but
  // has not moved yet.
  Seconds(0.1f);
  EXPECT_TRUE(started);
  Seconds(0.5f);
  // A start value of 0, taken when the tween was made, would show 0.5 here instead.
  EXPECT_NEAR(values.f, 0.75f, 1e-4f);  // halfway from 0.5 to 1
  Seconds(0.5f);
  EXPECT_EQ(values.f, 1.0f);
}

TEST_F(ValueTweenTest, RelativeEndsAreOffsetsFromTheStart) {
  values.f = 2;
  // The end is 2 + 5 = 7; without SetRelative the tween would end on 5.
  values.Float(5.0f, 1.0f).SetRelative();
  Seconds(1.0f);
  EXPECT_EQ(values.f, 7.0f);
}

TEST_F(ValueTweenTest, LoopsPlayRestartYoyoAndIncrementalAsTheySay) {
  struct Case {
    LoopType type;
    int loops;
    std::vector<float> atQuarters;  // values at a quarter and three quarters of each loop
    float end;
  };
  // A yoyo runs every second loop backwards, so it ends on its start after an even number of loops
  // and on its end after an odd one. Incremental begins each loop where the last one ended: the
  // second of the three runs from 1 to 2.
  const std::vector<Case> cases = {
      {LoopType::Restart, 2, {0.25f, 0.75f, 0.25f, 0.75f}, 1.0f},
      {LoopType::Yoyo, 2, {0.25f, 0.75f, 0.75f, 0.25f}, 0.0f},
      {LoopType::Yoyo, 3, {0.25f, 0.75f, 0.75f, 0.25f, 0.25f, 0.75f}, 1.0f},
      {LoopType::Incremental, 3, {0.25f, 0.75f, 1.25f, 1.75f, 2.25f, 2.75f}, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("loop type " + std::to_string(static_cast<int>(c.type)) + " x" + std::to_string(c.loops));
    values.f = 0;
    int steps = 0, completions = 0;
    Unit(0.4f).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completions; });
    // A loop lasts 0.4 s, so starting at 0.1 s and stepping by 0.2 s samples 0.1, 0.3, 0.5, 0.7
    // and so on: the quarter and three quarters of each loop, away from the turning points.
    Seconds(0.1f);
    for (size_t k = 0; k < c.atQuarters.size(); ++k) {
      EXPECT_NEAR(values.f, c.atQuarters[k], 1e-4f) << "sample " << k;
      Seconds(0.2f);
    }
    // The sampling already ended 0.1 s past the last loop. The extra time shows that the end value
    // stays and that no callback fires again.
    Seconds(0.4f);
    EXPECT_EQ(values.f, c.end);
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(ValueTweenTest, AnEndlessYoyoReportsEveryStepAndStopsWhereItIsKilled) {
  std::vector<float> atSteps;
  // Declared on its own so that the callback can capture it by reference; the handle is assigned
  // before the first frame can call back.
  Tween endless;
  endless = Unit().SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] {
    atSteps.push_back(values.f);
    if (atSteps.size() == 5) endless.Kill();
  });
  // Four loops are done and the fifth is halfway, so the steps have reported the ends 1, 0, 1, 0.
  Seconds(4.5f);
  EXPECT_EQ(atSteps, (std::vector<float>{1, 0, 1, 0}));
  EXPECT_TRUE(endless.IsActive());
  EXPECT_EQ(endless.CompletedLoops(), 4);
  // Passes 5 s, where the fifth step is reported and the callback kills the tween it is called
  // from.
  Seconds(1.0f);
  EXPECT_FALSE(endless.IsActive());
  EXPECT_EQ(atSteps.size(), 5u);
  EXPECT_EQ(values.f, 1.0f);  // the step's end value, written before the step was reported
  Seconds(1.0f);
  EXPECT_EQ(values.f, 1.0f);
}

// The kill callback also fires when a tween simply runs out, after its completion. Running for a
// full second, far past the 0.14 s needed, shows that nothing is called twice.
TEST_F(ValueTweenTest, CallbacksFireInOrderAndOnlyOnce) {
  std::vector<std::string> calls;
  values.Float(1.0f, 0.1f)
      .SetDelay(0.04f)
      .OnStart([&] { calls.push_back("start"); })
      .OnUpdate([&] { calls.push_back("update"); })
      .OnStepComplete([&] { calls.push_back("step"); })
      .OnComplete([&] { calls.push_back("complete"); })
      .OnKill([&] { calls.push_back("kill"); });
  Seconds(1.0f);
  // The delay ends on the second frame, which plays the first 0 s; five more frames
  // play the 0.1 s.
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "update", "update", "update", "update", "update", "update",
                                             "step", "complete", "kill"}));
}

TEST_F(ValueTweenTest, KillCompleteAndPauseThroughTheHandle) {
  int completions = 0, kills = 0;
  // Gives each section fresh counters and a value of 0. The tween passed in is made before this
  // body runs, so the reset counts only because the start value is read when playing begins: the
  // paused tween is made while values.f is still 1, yet is expected at 0.5 halfway.
  auto counted = [&](Tween tw) {
    completions = kills = 0;
    values.f = 0;
    return tw.OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
  };

  Tween killed = counted(Unit());
  Seconds(0.5f);
  // A plain kill leaves the value where it is and reports no completion.
  killed.Kill();
  EXPECT_NEAR(values.f, 0.5f, 1e-4f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(killed.IsActive());
  EXPECT_FALSE(killed.IsComplete());

  Tween completedByKill = counted(Unit());
  Seconds(0.5f);
  // Passing true completes first: the end value is written and both callbacks fire, once each.
  completedByKill.Kill(true);
  EXPECT_EQ(values.f, 1.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(kills, 1);
  EXPECT_TRUE(completedByKill.IsComplete());

  Tween paused = counted(Unit());
  Seconds(0.5f);
  paused.Pause();
  EXPECT_FALSE(paused.IsPlaying());
  // Time spent paused must not count: the value and Elapsed() stay at 0.5, and the remaining 0.5 s
  // plays after Play().
  Seconds(1.0f);
  EXPECT_NEAR(values.f, 0.5f, 1e-4f);
  EXPECT_NEAR(paused.Elapsed(), 0.5f, 1e-4f);
  EXPECT_EQ(paused.Duration(), 1.0f);
  paused.Play();
  Seconds(0.5f);
  EXPECT_EQ(values.f, 1.0f);
  EXPECT_TRUE(paused.IsComplete());
  EXPECT_EQ(completions, 1);

  // An endless tween completes at the end of the loop it is in.
  Tween endless = counted(Unit().SetLoops(-1, LoopType::Incremental));
  Seconds(2.5f);
  // At 2.5 s the tween is in its third loop, which runs from 2 to 3, so completing lands on 3.
  endless.Complete();
  EXPECT_EQ(values.f, 3.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(ValueTweenTest, ADeadOrEmptyHandleDoesNothing) {
  // Lasts 0.1 s, so after 0.2 s the handle refers to a finished tween, while the other never had
  // one. Both must take every call, chained setters included, without effect.
  Tween done = values.Float(1.0f, 0.1f);
  Seconds(0.2f);
  Tween empty;
  int calls = 0;
  for (Tween* h : {&done, &empty}) {
    h->SetEase(Ease::InBack).SetDelay(1).SetLoops(3).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
    h->Pause();
    h->Play();
    h->Complete();
    h->Kill(true);
    EXPECT_FALSE(h->IsActive());
    EXPECT_FALSE(h->IsPlaying());
    EXPECT_EQ(h->Elapsed(), 0.0f);
  }
  EXPECT_EQ(calls, 0);
  // The one difference between the two: a handle still tells that its tween completed after that
  // tween has ended.
  EXPECT_TRUE(done.IsComplete());
  EXPECT_FALSE(empty.IsComplete());
}

TEST_F(ValueTweenTest, UnscaledTweensIgnoreTheTimeScale) {
  float scaled = 0, unscaled = 0;
  tweens.To<float>(&values, [&] { return scaled; }, [&](const float& x) { scaled = x; }, 1.0f, 1.0f)
      .SetEase(Ease::Linear);
  tweens.To<float>(&values, [&] { return unscaled; }, [&](const float& x) { unscaled = x; }, 1.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetUpdate(true);
  // Seconds counts real frames. At half scale 0.5 s moves the scaled tween by 0.25 and the
  // unscaled one by 0.5; at scale 0 the first stands still while the second finishes.
  engine::Time::SetTimeScale(0.5f);
  Seconds(0.5f);
  EXPECT_NEAR(scaled, 0.25f, 1e-4f);
  EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
  engine::Time::SetTimeScale(0.0f);
  Seconds(0.5f);
  EXPECT_NEAR(scaled, 0.25f, 1e-4f);
  EXPECT_EQ(unscaled, 1.0f);
}

TEST_F(ValueTweenTest, CallbacksMayKillCompleteAndCreateTweensMidUpdate) {
  float other = 0, later = 0;
  int otherKills = 0, selfCompletions = 0;
  Tween victim = tweens.To<float>(&values, [&] { return other; }, [&](const float& x) { other = x; }, 1.0f, 1.0f)
                     .SetEase(Ease::Linear)
                     .OnKill([&] { ++otherKills; });
  // Empty at first, so that the update callback can capture the handle it will need.
  Tween self;
  bool fired = false;
  self = Unit().OnUpdate([&] {
    // The flag lets the body run once, and it is set before Complete(), so an update reported
    // while completing could not enter it again. The threshold of 0.25 lies between frame 12 at
    // 0.24 and frame 13 at 0.26.
    if (fired || values.f < 0.25f) return;
    fired = true;
    victim.Kill();
    self.Complete();  // completing itself from inside its own update
    tweens.To<float>(&values, [&] { return later; }, [&](const float& x) { later = x; }, 1.0f, 0.1f);
  });
  self.OnComplete([&] { ++selfCompletions; });
  Frames(13);  // the 13th frame reaches 0.26 s
  EXPECT_EQ(otherKills, 1);
  EXPECT_FALSE(victim.IsActive());
  EXPECT_EQ(selfCompletions, 1);
  EXPECT_EQ(values.f, 1.0f);
  EXPECT_EQ(later, 0.0f);  // a tween made inside the phase starts next frame
  // Compared with its own value, not a fixed number, so the test does not depend on whether the
  // victim still moved in the frame that killed it.
  const float frozen = other;
  // Five frames are the 0.1 s that the new tween needs to finish.
  Frames(5);
  EXPECT_EQ(other, frozen);
  EXPECT_EQ(later, 1.0f);
}

TEST_F(ValueTweenTest, KillByIdEndsEveryTweenWithThatId) {
  float a = 0;
  Unit().SetId("wobble");
  tweens.To<float>(&values, [&] { return a; }, [&](const float& x) { a = x; }, 1.0f, 1.0f).SetId("wobble");
  // Its setter writes nothing, so the value of a can come only from the tween that is killed.
  Tween kept = tweens.To<float>(nullptr, [&] { return a; }, [](const float&) {}, 1.0f, 1.0f).SetId("steady");
  // Completes each match before killing it, which is why both values stand at their end without a
  // frame having run; the result is the number of tweens ended.
  EXPECT_EQ(tweens.KillById("wobble", true), 2);
  EXPECT_EQ(values.f, 1.0f);
  EXPECT_EQ(a, 1.0f);
  EXPECT_TRUE(kept.IsActive());
}

TEST_F(ValueTweenTest, BadArgumentsAreReportedAndHarmless) {
  // Has to exist before the bad calls, whose messages it collects.
  LogCapture capture;
  // Without a getter no tween is made, and the handle that comes back is an inactive one.
  Tween none = tweens.To<float>(&values, nullptr, [](const float&) {}, 1.0f, 1.0f);
  EXPECT_FALSE(none.IsActive());
  Tween instant = values.Float(4.0f, -1.0f);
  float unused = 0;
  Tween loops = tweens.To<float>(nullptr, [&] { return unused; }, [&](const float& x) { unused = x; }, 1.0f, 1.0f)
                    .SetLoops(0);
  Frames(1);
  EXPECT_EQ(values.f, 4.0f);  // the negative duration became zero: done at once
  EXPECT_TRUE(instant.IsComplete());
  // The loop count of 0 was refused, so the tween still lasts one loop of 1 s.
  EXPECT_EQ(loops.Duration(), 1.0f);
  const std::string text = capture.text();
  EXPECT_THAT(text, ::testing::HasSubstr("TweenManager::To: a getter, a setter and a motion"));
  EXPECT_THAT(text, ::testing::HasSubstr("TweenManager::To: duration -1"));
  EXPECT_THAT(text, ::testing::HasSubstr("Tween::SetLoops: 0 loops"));
}

}  // namespace
