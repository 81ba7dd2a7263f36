// Timed routines: waits in game and real time, frames, conditions, nesting and stopping.

#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Routine;

namespace {

class Host : public engine::Component {};

class RoutineTest : public EngineTest {
 public:
  Host& host = GameObject::Create("host").AddComponent<Host>();
  // Frame number at which a routine reached each mark.
  std::vector<std::uint64_t> marks;
  void Mark() { marks.push_back(engine.clock().frameCount); }
};

TEST_F(RoutineTest, GameSecondsFollowTheTimeScaleAndRealSecondsDoNot) {
  struct Case {
    float scale;
    bool realtime;
    std::uint64_t frames;
  };
  for (const Case& c : {Case{1.0f, false, 50}, Case{0.5f, false, 100}, Case{2.0f, false, 25},
                        Case{0.5f, true, 50}, Case{0.0f, true, 50}}) {
    marks.clear();
    engine::Time::SetTimeScale(c.scale);
    const auto start = engine.clock().frameCount;
    host.StartRoutine([](RoutineTest* t, bool real) -> Routine {
      if (real)
        co_await engine::WaitRealtime(1.0);
      else
        co_await engine::Wait(1.0);
      t->Mark();
    }(this, c.realtime));
    Frames(200);
    ASSERT_EQ(marks.size(), 1u) << "scale " << c.scale;
    EXPECT_EQ(marks[0] - start, c.frames) << "scale " << c.scale << (c.realtime ? " real time" : " game time");
  }
}

TEST_F(RoutineTest, AStoppedClockHoldsGameWaits) {
  engine::Time::SetTimeScale(0);
  host.StartRoutine([](RoutineTest* t) -> Routine {
    co_await engine::Wait(0.1);
    t->Mark();
  }(this));
  Frames(100);
  EXPECT_TRUE(marks.empty());
  engine::Time::SetTimeScale(1);
  Frames(5);
  EXPECT_EQ(marks.size(), 1u);
}

TEST_F(RoutineTest, FramesConditionsAndNestedRoutinesResumeWhenTheyShould) {
  bool gate = false;
  auto inner = [](RoutineTest* t) -> Routine {
    t->Mark();                       // runs within the caller's frame
    co_await engine::NextFrame();
    t->Mark();
  };
  host.StartRoutine([](RoutineTest* t, bool* g, decltype(inner) in) -> Routine {
    t->Mark();                       // frame 0: StartRoutine runs to the first wait
    co_await engine::NextFrame();
    t->Mark();                       // frame 1
    co_await engine::Wait(0);
    t->Mark();                       // frame 2
    co_await engine::WaitUntil([g] { return *g; });
    t->Mark();                       // the frame after the gate opens
    co_await in(t);                  // inner marks at once, then one frame later
    t->Mark();                       // same frame as the inner routine's end
    co_await engine::WaitUntil([] { return true; });
    t->Mark();                       // a condition already true does not wait
  }(this, &gate, inner));
  Frames(5);
  gate = true;                       // opened between frames 5 and 6
  Frames(3);
  EXPECT_EQ(marks, (std::vector<std::uint64_t>{0, 1, 2, 6, 6, 7, 7, 7}));
}

TEST_F(RoutineTest, RoutinesStopWithTheirObjectAndStayStoppedAfterReactivation) {
  int ticks = 0;
  auto loop = [](int* n) -> Routine {
    for (;;) {
      ++*n;
      co_await engine::NextFrame();
    }
  };
  auto h = host.StartRoutine(loop(&ticks));
  Frames(3);
  EXPECT_EQ(ticks, 4);
  host.gameObject().SetActive(false);
  EXPECT_FALSE(h.running());
  host.gameObject().SetActive(true);
  Frames(3);
  EXPECT_EQ(ticks, 4) << "deactivation ends a routine for good";

  auto& other = GameObject::Create("other").AddComponent<Host>();
  auto h2 = other.StartRoutine(loop(&ticks));
  other.SetEnabled(false);
  Frames(2);
  EXPECT_EQ(ticks, 7) << "a disabled component's routines go on";
  engine::Destroy(&other.gameObject());
  Frames(1);
  EXPECT_FALSE(h2.running());
  Frames(2);
  EXPECT_EQ(ticks, 8);
}

TEST_F(RoutineTest, ARoutineCanStopItselfOrAnotherAndSurvivesAThrow) {
  engine::RoutineHandle self, victim;
  int victimTicks = 0;
  victim = host.StartRoutine([](int* n) -> Routine {
    for (;;) {
      ++*n;
      co_await engine::NextFrame();
    }
  }(&victimTicks));
  self = host.StartRoutine([](RoutineTest* t, engine::RoutineHandle* me, engine::RoutineHandle* other) -> Routine {
    co_await engine::NextFrame();
    t->host.StopRoutine(*other);
    t->Mark();
    t->host.StopRoutine(*me);
    co_await engine::NextFrame();
    t->Mark();  // never reached
  }(this, &self, &victim));
  host.StartRoutine([]() -> Routine {
    co_await engine::NextFrame();
    throw std::runtime_error("boom");
  }());
  Frames(4);
  EXPECT_EQ(marks.size(), 1u);
  EXPECT_FALSE(self.running());
  EXPECT_FALSE(victim.running());
  EXPECT_LE(victimTicks, 2);
  EXPECT_EQ(engine.routines().count(), 0u) << "finished, stopped and failed routines are all reaped";
}

TEST_F(RoutineTest, NestedRoutinesStopWithTheirCaller) {
  int innerTicks = 0;
  auto inner = [](int* n) -> Routine {
    for (;;) {
      ++*n;
      co_await engine::Wait(0.02);
    }
  };
  auto h = host.StartRoutine([](decltype(inner) in, int* n) -> Routine { co_await in(n); }(inner, &innerTicks));
  Frames(3);
  host.StopRoutine(h);
  const int seen = innerTicks;
  Frames(3);
  EXPECT_EQ(innerTicks, seen);
  EXPECT_EQ(seen, 4);
}

}  // namespace

namespace {

TEST_F(RoutineTest, ConditionsMayCaptureByValue) {
  // The wait keeps its own copy of the condition in the scheduler, so captured copies stay
  // valid until the wait ends. The condition is named before the co_await (see Routine.h).
  auto flag = std::make_shared<bool>(false);
  host.StartRoutine([](RoutineTest* t, std::shared_ptr<bool> f) -> Routine {
    const auto ready = [f, label = std::string("a label long enough to live on the heap")] {
      return *f && !label.empty();
    };
    co_await engine::WaitUntil(ready);
    t->Mark();
  }(this, flag));
  Frames(2);
  *flag = true;
  Frames(1);
  EXPECT_EQ(marks.size(), 1u);
}

}  // namespace
