// Sequences: placement, start values, callbacks, loops, nesting and ownership of items.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "TweenFixture.h"

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;

namespace {

// Adds linear moves, so that a position is a plain fraction of elapsed time, and a list of labels
// that records the order in which callbacks fire.
class TweenSequenceTest : public TweenTest {
 protected:
  Tween MoveX(float x, float seconds) { return tweens.MoveX(t, x, seconds).SetEase(Ease::Linear); }
  Tween MoveY(float y, float seconds) { return tweens.MoveY(t, y, seconds).SetEase(Ease::Linear); }
  glm::vec3 at() const { return t.position(); }
  std::vector<std::string> calls;
  std::function<void()> Note(std::string what) {
    // The label is captured by value because the callback runs long after Note has returned; the
    // list itself is reached through the fixture.
    return [this, what] { calls.push_back(what); };
  }
};

TEST_F(TweenSequenceTest, AppendPlaysAfterAndJoinPlaysAlongside) {
  Sequence seq = tweens.CreateSequence();
  // The x move and the scale share 0 to 1 s, and the y move follows from 1 to 1.5 s. Join adds no
  // length, hence the duration of 1.5.
  seq.Append(MoveX(1, 1.0f)).Join(tweens.Scale(t, 2.0f, 1.0f).SetEase(Ease::Linear)).Append(MoveY(1, 0.5f));
  EXPECT_EQ(seq.Duration(), 1.5f);
  Seconds(0.5f);
  EXPECT_TRUE(VecNear(at(), {0.5f, 0, 0}));
  EXPECT_TRUE(VecNear(t.localScale(), glm::vec3(1.5f)));
  Seconds(0.7f);
  // At 1.2 s the y move is 0.2 s into its 0.5 s, which is 0.4 of the way.
  EXPECT_TRUE(VecNear(at(), {1, 0.4f, 0}));
  EXPECT_EQ(t.localScale(), glm::vec3(2));
  Seconds(0.3f);
  EXPECT_EQ(at(), glm::vec3(1, 1, 0));
  EXPECT_TRUE(seq.IsComplete());
}

TEST_F(TweenSequenceTest, InsertAndPrependIntervalPlaceItemsInTime) {
  Sequence seq = tweens.CreateSequence();
  // Prepending shifts what is already placed: x moves from 0-0.2 s to 0.1-0.3 s and y from 0.1-0.3
  // s to 0.2-0.4 s. The appended interval then extends the end to 0.5 s.
  seq.Append(MoveX(1, 0.2f)).Insert(0.1f, MoveY(1, 0.2f)).PrependInterval(0.1f).AppendInterval(0.1f);
  EXPECT_NEAR(seq.Duration(), 0.5f, 1e-6f);
  Seconds(0.2f);
  EXPECT_TRUE(VecNear(at(), {0.5f, 0, 0}));
  Seconds(0.1f);
  EXPECT_TRUE(VecNear(at(), {1, 0.5f, 0}));
  Seconds(0.1f);
  EXPECT_EQ(at(), glm::vec3(1, 1, 0));
  EXPECT_TRUE(seq.IsActive());  // the trailing interval
  Seconds(0.1f);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequenceTest, EachItemReadsItsStartWhenTheSequenceReachesIt) {
  // A button squash: three scale tweens, each starting from where the last one left off.
  tweens.CreateSequence()
      .Append(tweens.Scale(t, {1.2f, 0.8f, 1}, 0.1f).SetEase(Ease::OutQuad))
      .Append(tweens.Scale(t, {0.8f, 1.2f, 1}, 0.1f).SetEase(Ease::InQuad))
      .Append(tweens.Scale(t, {1, 1, 1}, 0.1f).SetEase(Ease::OutBounce));
  Frames(8);  // 0.06 s into the second tween: InQuad(0.6) = 0.36 of the way from (1.2, 0.8)
  EXPECT_TRUE(VecNear(t.localScale(), {1.2f - 0.4f * 0.36f, 0.8f + 0.4f * 0.36f, 1}));
  Seconds(0.2f);
  EXPECT_EQ(t.localScale(), glm::vec3(1));
}

TEST_F(TweenSequenceTest, CompletingTheTweensOfATargetLetsANewSequenceStartClean) {
  auto squash = [&] {
    // Has to come before the new sequence: it brings a half-finished squash to its final scale of
    // 1, and the new first tween reads its start from there. Without it, repeated presses would
    // start from a distorted scale.
    tweens.Complete(t);
    return tweens.CreateSequence()
        .Append(tweens.Scale(t, {1.2f, 0.8f, 1}, 0.1f).SetEase(Ease::OutQuad))
        .Append(tweens.Scale(t, {0.8f, 1.2f, 1}, 0.1f).SetEase(Ease::InQuad))
        .Append(tweens.Scale(t, {1, 1, 1}, 0.1f).SetEase(Ease::OutBounce));
  };
  Sequence first = squash();
  Frames(6);
  Sequence second = squash();  // pressed again halfway
  EXPECT_TRUE(first.IsComplete());
  EXPECT_EQ(t.localScale(), glm::vec3(1));
  Frames(1);
  EXPECT_NEAR(t.localScale().x, 1.0f + 0.2f * 0.36f, 1e-4f);  // OutQuad(0.2) from (1, 1, 1)
  Seconds(0.3f);
  EXPECT_TRUE(second.IsComplete());
  EXPECT_EQ(t.localScale(), glm::vec3(1));
}

TEST_F(TweenSequenceTest, CallbacksFireInTimelineOrder) {
  // At equal times the entries fire in the order they were added: "a" before the tween's start,
  // and "b" after its end. "c" was added last but sits at 0.05 s, so it lands inside the tween.
  // The kill callback follows completion.
  tweens.CreateSequence()
      .AppendCallback(Note("a"))
      .Append(MoveX(1, 0.1f).OnStart(Note("tween start")).OnComplete(Note("tween done")))
      .AppendCallback(Note("b"))
      .AppendInterval(0.1f)
      .InsertCallback(0.05f, Note("c"))
      .OnStart(Note("sequence start"))
      .OnComplete(Note("sequence done"))
      .OnKill(Note("sequence gone"));
  Seconds(0.3f);
  EXPECT_EQ(calls, (std::vector<std::string>{"sequence start", "a", "tween start", "c", "tween done", "b",
                                             "sequence done", "sequence gone"}));
}

TEST_F(TweenSequenceTest, LoopsRestartOrPlayTheTimelineBackwards) {
  struct Case {
    LoopType type;
    float atOneLoopAndAQuarter;
    float end;
  };
  for (const Case& c : {Case{LoopType::Restart, 0.5f, 2.0f}, Case{LoopType::Yoyo, 1.5f, 0.0f}}) {
    calls.clear();
    // The first move reads its start from the target, so the second case needs the position put
    // back to zero.
    t.SetPosition({0, 0, 0});
    Sequence seq = tweens.CreateSequence();
    // One pass lasts 0.4 s, with x reaching 1 at half time and 2 at the end; two loops take 0.8 s.
    seq.AppendCallback(Note("top")).Append(MoveX(1, 0.2f)).Append(MoveX(2, 0.2f));
    seq.SetLoops(2, c.type).OnStepComplete(Note("step"));
    Seconds(0.3f);
    EXPECT_NEAR(at().x, 1.5f, 1e-4f);
    Seconds(0.2f);
    // At 0.5 s the second pass is 0.1 s old. Restart is halfway through the first move again, at
    // 0.5, while Yoyo has come back from 2 to 1.5.
    EXPECT_NEAR(at().x, c.atOneLoopAndAQuarter, 1e-4f) << static_cast<int>(c.type);
    Seconds(0.3f);
    EXPECT_EQ(at().x, c.end);
    const std::vector<std::string> restart{"top", "step", "top", "step"};
    const std::vector<std::string> yoyo{"top", "step", "step"};  // items fire going forward only
    EXPECT_EQ(calls, c.type == LoopType::Restart ? restart : yoyo);
  }
}

TEST_F(TweenSequenceTest, SequencesNest) {
  Sequence inner = tweens.CreateSequence();
  // The inner sequence is filled before it is appended, and it then occupies 0.2 to 0.4 s of the
  // outer one. Both end at the same moment, with the inner callback first.
  inner.Append(MoveY(1, 0.2f)).AppendCallback(Note("inner end"));
  tweens.CreateSequence().Append(MoveX(1, 0.2f)).Append(inner).OnComplete(Note("outer end"));
  Seconds(0.3f);
  EXPECT_TRUE(VecNear(at(), {1, 0.5f, 0}));
  Seconds(0.1f);
  EXPECT_EQ(at(), glm::vec3(1, 1, 0));
  EXPECT_EQ(calls, (std::vector<std::string>{"inner end", "outer end"}));
}

TEST_F(TweenSequenceTest, AnItemIsPlayedOnlyByItsSequence) {
  LogCapture capture;
  Tween item = MoveX(1, 0.2f);
  Sequence seq = tweens.CreateSequence();
  seq.AppendInterval(0.2f).Append(item);
  // Once the tween is in a sequence, pausing or killing it directly is refused and it keeps its
  // place.
  item.Pause();
  item.Kill();
  Seconds(0.2f);
  EXPECT_EQ(at().x, 0.0f);  // not moved on its own during the interval
  EXPECT_TRUE(item.IsPlaying());
  Seconds(0.1f);
  // 0.3 s in total is 0.1 s past the interval, half of the 0.2 s move.
  EXPECT_NEAR(at().x, 0.5f, 1e-4f);
  // Killing the sequence also ends the tweens it holds, so the item's handle goes inactive with
  // it.
  seq.Kill();
  EXPECT_FALSE(item.IsActive());
  EXPECT_THAT(capture.text(), ::testing::HasSubstr("Tween::Kill: the tween plays inside a sequence"));
}

TEST_F(TweenSequenceTest, BuildingMistakesAreRefusedWithALogLine) {
  LogCapture capture;
  Sequence started = tweens.CreateSequence();
  started.Append(MoveX(1, 0.2f));
  Tween running = MoveY(1, 0.2f);
  Tween shared = MoveY(2, 0.2f);
  Sequence other = tweens.CreateSequence();
  other.Append(shared);
  // This one frame starts both sequences and the free tween, which sets up the refusals below.
  Frames(1);
  // Both calls are refused because the sequence has started, so its duration stays at 0.2.
  started.Append(MoveY(1, 0.2f)).Join(shared);
  Sequence late = tweens.CreateSequence();
  // Each refused call still returns the sequence, so the chain goes on and logs four different
  // reasons. The endless tween is refused because it has no end after which another item could be
  // placed. Nothing is added, which leaves the duration at 0.
  late.Append(running).Append(shared).Append(late).Append(MoveX(3, 1).SetLoops(-1));
  EXPECT_EQ(started.Duration(), 0.2f);
  EXPECT_EQ(late.Duration(), 0.0f);
  const std::string text = capture.text();
  for (const char* expected : {"Sequence::Append: the sequence has already started",
                               "Sequence::Append: the tween has already started",
                               "Sequence::Append: the tween is already in a sequence",
                               "Sequence::Append: a sequence cannot contain itself",
                               "Sequence::Append: the tween loops forever"})
    EXPECT_THAT(text, ::testing::HasSubstr(expected));
}

}  // namespace
