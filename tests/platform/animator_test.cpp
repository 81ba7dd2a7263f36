// Animator states, parameters and events.

#include "platform/Animator.h"

#include "support/EngineFixture.h"

using engine::AnimationClip;
using engine::Animator;
using engine::GameObject;

namespace {

// Records events; it may be disabled, as the screw is once it has been routed.
class Listener : public engine::Component, public engine::AnimationEventReceiver {
 public:
  // Each event is kept with the frame that delivered it, so a test can check when it fired as well
  // as how often.
  std::vector<std::pair<std::string, std::uint64_t>> heard;
  void OnAnimationEvent(std::string_view name) override {
    heard.emplace_back(std::string(name), engine::Time::frameCount());
  }
};

class AnimatorTest : public EngineTest {
 protected:
  GameObject& g = GameObject::Create("screw");
  Listener& listener = g.AddComponent<Listener>();
  Animator& animator = g.AddComponent<Animator>();
};

TEST_F(AnimatorTest, AnEventAtTheEndOfAClipReachesADisabledComponentOnce) {
  AnimationClip lift;
  lift.length = 0.1f;
  // The height is ten times the clip time, so the end at 0.1 s puts y at 1.0 and shows which time
  // was sampled last.
  lift.tracks.push_back([](GameObject& o, float t) { o.transform().SetLocalPosition({0, t * 10, 0}); });
  lift.events.push_back({0.1f, "Move"});
  animator.AddState("Idle", {});
  animator.AddState("Screw", lift);
  listener.SetEnabled(false);

  Frames(1);
  animator.Play("Screw");
  // Read after Play and before the next frame, so the difference below counts frames spent in the
  // clip. Ten frames run to twice its length, which would expose an event that fired again after
  // the end.
  const auto start = engine.clock().frameCount;
  Frames(10);
  ASSERT_EQ(listener.heard.size(), 1u);
  EXPECT_EQ(listener.heard[0].first, "Move");
  EXPECT_EQ(listener.heard[0].second - start, 5u) << "0.1 s of 0.02 s frames";
  EXPECT_NEAR(g.transform().localPosition().y, 1.0f, 1e-5) << "the pose is at the clip's end";
  EXPECT_TRUE(animator.stateFinished());
}

TEST_F(AnimatorTest, LoopingClipsFireTheirEventsEveryLap) {
  AnimationClip blink;
  blink.length = 0.1f;
  blink.loop = true;
  // Over 0.28 s the events fall due at 0, 0.05, 0.10, 0.15, 0.20 and 0.25 s: three pairs. The next
  // start would come at 0.30 s, so the run stops between two events and small rounding cannot
  // change the count.
  blink.events = {{0.0f, "start"}, {0.05f, "mid"}};
  animator.AddState("Blink", blink);
  Frames(1);  // entered as the default state on enable; time-0 events fire in the first update
  Frames(13);  // 0.28 s in all
  std::vector<std::string> names;
  for (auto& h : listener.heard) names.push_back(h.first);
  EXPECT_EQ(names, (std::vector<std::string>{"start", "mid", "start", "mid", "start", "mid"}));
}

TEST_F(AnimatorTest, BooleanParametersDriveTransitions) {
  AnimationClip open, closed;
  open.tracks.push_back([](GameObject& o, float) { o.transform().SetLocalEulerAngles({0, 0, 0}); });
  closed.tracks.push_back([](GameObject& o, float) { o.transform().SetLocalEulerAngles({0, 0, 90}); });
  animator.AddState("Open", open);
  animator.AddState("Closed", closed);
  animator.AddTransition("IsLocked", true, "Closed");
  animator.AddTransition("IsLocked", false, "Open");

  struct Case {
    bool locked;
    const char* state;
    float z;
  };
  // The repeated true row checks that setting a parameter to the value it already has leaves the
  // state and pose alone. The false row then has to undo the 90 degrees.
  for (const Case& c : {Case{true, "Closed", 90}, Case{true, "Closed", 90}, Case{false, "Open", 0}}) {
    animator.SetBool("IsLocked", c.locked);
    Frames(1);
    EXPECT_EQ(animator.currentState(), c.state);
    EXPECT_EQ(animator.GetBool("IsLocked"), c.locked);
    EXPECT_NEAR(g.transform().localEulerAngles().z, c.z, 1e-3);
  }
  // The last row above left the animator in Open, which is why that is the state expected to
  // survive.
  animator.Play("Missing");
  EXPECT_EQ(animator.currentState(), "Open") << "an unknown state is ignored";
}

}  // namespace
