// Tweens and their targets: kill and complete by target, death with the target,
// inactive targets, and the manager's lock while callbacks run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"

using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;

namespace {

class TweenTargetTest : public TweenTest {
 protected:
  struct Counts {
    int completions = 0, kills = 0, updates = 0;
  };
  Tween Counted(Tween tw, Counts& c) {
    return tw.OnComplete([&c] { ++c.completions; }).OnKill([&c] { ++c.kills; }).OnUpdate([&c] { ++c.updates; });
  }
  GameObject& bystander = GameObject::Create("bystander");
};

TEST_F(TweenTargetTest, KillAndCompleteByTarget) {
  struct Case {
    std::string name;
    std::function<int(engine::TweenManager&, engine::Transform&, TweenedValues&)> act;
    int ended;
    float x;  // where the moved object is left
    Counts expected;  // for the tween on the transform
  };
  const std::vector<Case> cases = {
      {"kill", [](auto& m, auto& tr, auto&) { return m.Kill(tr); }, 1, 0.5f, {0, 1, 25}},
      {"kill completing", [](auto& m, auto& tr, auto&) { return m.Kill(tr, true); }, 1, 1.0f, {1, 1, 26}},
      {"complete", [](auto& m, auto& tr, auto&) { return m.Complete(tr); }, 1, 1.0f, {1, 1, 26}},
      {"complete silently", [](auto& m, auto& tr, auto&) { return m.Complete(tr, false); }, 1, 1.0f, {0, 0, 25}},
      {"kill by game object", [](auto& m, auto& tr, auto&) { return m.Kill(tr.gameObject()); }, 1, 0.5f, {0, 1, 25}},
      {"kill by component", [](auto& m, auto&, auto& v) { return m.Kill(v); }, 1, 0.5f, {0, 0, 25}},
  };
  for (const Case& c : cases) {
    t.SetPosition({0, 0, 0});
    values.f = 0;
    Counts moved, valued, other;
    Counted(tweens.MoveX(t, 1, 1).SetEase(Ease::Linear), moved);
    Counted(values.Float(1, 1), valued);
    Counted(tweens.MoveX(bystander.transform(), 1, 1), other);
    Seconds(0.5f);
    EXPECT_EQ(c.act(tweens, t, values), c.ended) << c.name;
    EXPECT_NEAR(t.position().x, c.x, 1e-4f) << c.name;
    EXPECT_EQ(moved.completions, c.expected.completions) << c.name;
    EXPECT_EQ(moved.kills, c.expected.kills) << c.name;
    EXPECT_EQ(moved.updates, c.expected.updates) << c.name;
    EXPECT_EQ(tweens.IsTweening(t), c.name == "kill by component") << c.name;
    EXPECT_EQ(tweens.IsTweening(values), c.name != "kill by component") << c.name;
    EXPECT_TRUE(tweens.IsTweening(bystander)) << c.name;
    tweens.KillAll();
    EXPECT_EQ(other.kills, 0) << "KillAll is silent";
  }
}

TEST_F(TweenTargetTest, ASequenceTweensEveryTargetOfItsItems) {
  Counts counts;
  Sequence seq = tweens.CreateSequence();
  seq.Append(tweens.MoveX(bystander.transform(), 1, 0.2f)).Append(tweens.MoveX(t, 1, 0.2f));
  Counted(seq, counts);
  EXPECT_TRUE(tweens.IsTweening(t));
  EXPECT_TRUE(tweens.IsTweening(bystander));
  EXPECT_EQ(tweens.Complete(t), 1);
  EXPECT_EQ(t.position().x, 1.0f);
  EXPECT_EQ(bystander.transform().position().x, 1.0f);
  EXPECT_EQ(counts.completions, 1);
  EXPECT_FALSE(tweens.IsTweening(bystander));
}

TEST_F(TweenTargetTest, ATweenDiesSilentlyWithItsTarget) {
  Counts moved, valued, sequenced;
  Tween move = Counted(tweens.MoveX(t, 1, 1), moved);
  Tween value = Counted(values.Float(1, 1), valued);
  Sequence seq = tweens.CreateSequence();
  seq.Append(tweens.MoveX(bystander.transform(), 1, 0.5f)).Append(values.Float(2, 0.5f));
  Counted(seq, sequenced);
  Frames(5);
  engine::Destroy(&values);  // one component: its value tween and the sequence using it go
  Frames(1);                 // the component is destroyed at the end of this frame
  Frames(1);
  EXPECT_FALSE(value.IsActive());
  EXPECT_FALSE(seq.IsActive());
  EXPECT_TRUE(move.IsActive());
  engine::Destroy(&object);
  Frames(2);
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(moved.kills + moved.completions + valued.kills + valued.completions, 0);
  EXPECT_EQ(sequenced.kills + sequenced.completions, 0);
  EXPECT_EQ(moved.updates, 8);  // it also ran in the frame its object was destroyed at the end of
}

TEST_F(TweenTargetTest, CompletingASequenceWithAGoneTargetEndsItWithoutWriting) {
  Counts counts;
  Sequence seq = tweens.CreateSequence();
  seq.Append(tweens.MoveX(t, 1, 0.2f)).Append(values.Float(1, 0.2f));
  Counted(seq, counts);
  Frames(2);
  engine::Destroy(&values);
  Frames(1);  // the component's memory is released at the end of this frame
  EXPECT_EQ(tweens.Complete(t), 1);  // finishing would write the released component
  EXPECT_FALSE(seq.IsActive());
  EXPECT_LT(t.position().x, 1.0f);
  EXPECT_EQ(counts.completions + counts.kills, 0);
}

TEST_F(TweenTargetTest, TweensKeepRunningOnInactiveTargets) {
  object.SetActive(false);
  tweens.MoveX(t, 1, 0.2f);
  Seconds(0.2f);
  EXPECT_EQ(t.position().x, 1.0f);
}

TEST_F(TweenTargetTest, ACallbackMayKillTheTweensOfAnotherTargetMidUpdate) {
  Counts later;
  Tween killer = tweens.MoveX(t, 1, 0.1f).OnComplete([&] {
    tweens.Kill(bystander);
    tweens.MoveY(bystander.transform(), 5, 0.1f);  // replaces the killed one from next frame
  });
  Counted(tweens.MoveX(bystander.transform(), 1, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo), later);
  Seconds(0.1f);
  EXPECT_EQ(later.kills, 1);
  const float stopped = bystander.transform().position().x;
  // The killer comes first in the phase, so its victim was stopped before its fifth step.
  EXPECT_NEAR(stopped, 4 * kStep, 1e-4f);
  Seconds(0.1f);
  EXPECT_EQ(bystander.transform().position(), glm::vec3(stopped, 5, 0));
  EXPECT_FALSE(tweens.IsTweening(bystander));
}

}  // namespace
