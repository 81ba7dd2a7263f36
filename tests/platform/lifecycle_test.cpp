// When each component hook runs: creation, activation, start, per-frame, destruction.

#include <functional>

#include "support/EngineFixture.h"

using engine::GameObject;
using Log = std::vector<std::string>;

namespace {

// Copies the log without the entries that end in one of the given hook names. The match is by
// suffix, so "Update" would also drop FixedUpdate and LateUpdate; pass the longer names to keep
// plain Update entries.
Log Without(const Log& log, std::initializer_list<std::string> hooks) {
  Log out;
  for (auto& e : log) {
    bool drop = false;
    for (auto& h : hooks) drop |= e.size() > h.size() && e.compare(e.size() - h.size(), h.size(), h) == 0;
    if (!drop) out.push_back(e);
  }
  return out;
}

// Runs a callback from its Update, once.
class OnUpdate : public engine::Component {
 public:
  explicit OnUpdate(std::function<void()> f) : f_(std::move(f)) {}

 protected:
  void Update() override {
    // The exchange empties f_ before the call, so the callback cannot run twice even if it leads
    // back here, and the function being run stays alive until it returns.
    if (f_) std::exchange(f_, nullptr)();
  }

 private:
  std::function<void()> f_;
};

// Has a LateUpdate only; its Update and FixedUpdate are the base's, which do nothing.
class LateOnly : public engine::Component {
 public:
  explicit LateOnly(Log& log) : log_(log) {}

 protected:
  void LateUpdate() override { log_.push_back("late:LateUpdate"); }

 private:
  Log& log_;
};

using LifecycleTest = EngineTest;

TEST_F(LifecycleTest, PerFrameHooksRunInEnableOrderAndSkipWhatAComponentLacks) {
  auto& g = GameObject::Create("g");
  auto& a = g.AddComponent<Recorder>(log, "a");
  g.AddComponent<LateOnly>(log);
  g.AddComponent<Recorder>(log, "c");
  // Gets Awake, OnEnable and Start out of the way, so that the next frame logs per-frame hooks
  // only.
  Frames(2);
  log.clear();
  Frames(1);
  EXPECT_EQ(log, (Log{"a:FixedUpdate", "c:FixedUpdate", "a:Update", "c:Update", "a:LateUpdate", "late:LateUpdate",
                      "c:LateUpdate"}));
  log.clear();
  // Switching off and on again takes the component out of the per-frame order and puts it back at
  // the end, behind c.
  a.SetEnabled(false);
  a.SetEnabled(true);
  Frames(1);
  EXPECT_EQ(Without(log, {"OnDisable", "OnEnable"}),
            (Log{"c:FixedUpdate", "a:FixedUpdate", "c:Update", "a:Update", "late:LateUpdate", "c:LateUpdate",
                 "a:LateUpdate"}))
      << "a re-enabled component comes last in every hook, and the one with a LateUpdate only keeps it";
}

TEST_F(LifecycleTest, ActiveObjectWakesAtOnceAndStartsBeforeItsFirstUpdate) {
  auto& g = GameObject::Create("a");
  g.AddComponent<Recorder>(log, "a");
  // No frame has run yet: both hooks run inside AddComponent.
  EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable"}));
  Frames(1);
  EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}))
      << "Start runs at the beginning of the next frame, before its first fixed step";
  log.clear();
  Frames(1);
  EXPECT_EQ(Without(log, {"FixedUpdate"}), (Log{"a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveAndDisabledComponentsWaitForActivation) {
  auto& parent = GameObject::Create("parent");
  parent.SetActive(false);
  auto& child = GameObject::Create("child", &parent.transform());
  child.AddComponent<Recorder>(log, "child");
  auto& off = child.AddComponent<Recorder>(log, "off");
  // Disabled before it was ever active, so activating the parent wakes it without OnEnable, and
  // its Start waits until it is enabled.
  off.SetEnabled(false);
  Frames(2);
  EXPECT_TRUE(log.empty()) << "nothing runs under an inactive parent";

  parent.SetActive(true);
  EXPECT_EQ(log, (Log{"child:Awake", "child:OnEnable", "off:Awake"})) << "a disabled component wakes but is not enabled";
  log.clear();
  Frames(1);
  EXPECT_EQ(Without(log, {"FixedUpdate", "LateUpdate"}), (Log{"child:Start", "child:Update"}));

  log.clear();
  off.SetEnabled(true);
  Frames(1);
  // OnEnable runs inside SetEnabled, Start at the beginning of the frame. Enabled after child, off
  // also updates after it.
  EXPECT_EQ(Without(log, {"FixedUpdate", "LateUpdate"}), (Log{"off:OnEnable", "off:Start", "child:Update", "off:Update"}));
}

TEST_F(LifecycleTest, DeactivationRunsOnDisableChildrenFirstAndReactivationDoesNotWakeAgain) {
  auto& root = GameObject::Create("root");
  root.AddComponent<Recorder>(log, "root");
  auto& kid = GameObject::Create("kid", &root.transform());
  kid.AddComponent<Recorder>(log, "kid");
  Frames(1);
  log.clear();

  root.SetActive(false);
  EXPECT_EQ(log, (Log{"kid:OnDisable", "root:OnDisable"}));
  Frames(3);
  EXPECT_EQ(log.size(), 2u) << "no hook runs while inactive";

  log.clear();
  root.SetActive(true);
  EXPECT_EQ(log, (Log{"root:OnEnable", "kid:OnEnable"})) << "top-down, no second Awake";
  Frames(1);
  // The log was not cleared after reactivation, so the two OnEnable entries are the ones checked
  // above. The frame itself adds no Start.
  EXPECT_EQ(Without(log, {"FixedUpdate", "LateUpdate"}), (Log{"root:OnEnable", "kid:OnEnable", "root:Update", "kid:Update"}))
      << "Start runs only once per component";
}

TEST_F(LifecycleTest, ReparentingAcrossAnInactiveParentDisablesAndEnables) {
  auto& shown = GameObject::Create("shown");
  auto& hidden = GameObject::Create("hidden");
  hidden.SetActive(false);
  auto& kid = GameObject::Create("kid", &shown.transform());
  kid.AddComponent<Recorder>(log, "kid");
  Frames(1);
  struct Move {
    GameObject* to;
    const char* hook;  // what the move runs on the child
  };
  // Each move starts where the last one ended. Going from the active parent to no parent leaves
  // the child active, so the third move must run no hook.
  for (const Move& m : {Move{&hidden, "kid:OnDisable"}, Move{&shown, "kid:OnEnable"}, Move{nullptr, ""}}) {
    SCOPED_TRACE(m.hook);
    log.clear();
    kid.transform().SetParent(m.to ? &m.to->transform() : nullptr);
    EXPECT_EQ(log, *m.hook ? Log{m.hook} : Log{});
  }
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartNextFrame) {
  auto& spawner = GameObject::Create("spawner");
  // The object is made in the middle of the frame's Update pass. It wakes inside AddComponent, but
  // the passes of that frame must not pick it up.
  spawner.AddComponent<OnUpdate>([&] { GameObject::Create("late").AddComponent<Recorder>(log, "late"); });
  Frames(1);
  EXPECT_EQ(Without(log, {"FixedUpdate"}), (Log{"late:Awake", "late:OnEnable"}))
      << "no Update or LateUpdate in the frame of creation";
  log.clear();
  Frames(1);
  EXPECT_EQ(Without(log, {"FixedUpdate"}), (Log{"late:Start", "late:Update", "late:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyDuringIterationIsDeferredToTheEndOfTheFrame) {
  auto& a = GameObject::Create("a");
  auto& b = GameObject::Create("b");
  auto& rb = b.AddComponent<Recorder>(log, "b");
  auto& bkid = GameObject::Create("bkid", &b.transform());
  bkid.AddComponent<Recorder>(log, "bkid");
  // A Ref follows the object's life, where the plain reference b would dangle after the
  // destruction.
  engine::Ref<GameObject> refB(&b);
  Frames(1);
  log.clear();

  // This component is enabled last, so b and bkid have already updated when it asks for the
  // destruction. Their LateUpdate entries are what prove that it waits for the end of the frame.
  a.AddComponent<OnUpdate>([&] { engine::Destroy(&b); });
  Frames(1);
  // The frame in which a's Update asks for the destruction still updates b; then the
  // subtree goes: OnDisable children first, then OnDestroy children first.
  EXPECT_EQ(Without(log, {"FixedUpdate"}),
            (Log{"b:Update", "bkid:Update", "b:LateUpdate", "bkid:LateUpdate", "bkid:OnDisable", "b:OnDisable",
                 "bkid:OnDestroy", "b:OnDestroy"}));
  EXPECT_FALSE(refB) << "a reference to a destroyed object reads as null";
  (void)rb;
  log.clear();
  Frames(2);
  EXPECT_TRUE(log.empty());
}

TEST_F(LifecycleTest, DelayedDestroyCountsGameTimeFromTheNextFrame) {
  auto& g = GameObject::Create("g");
  g.AddComponent<Recorder>(log, "g");
  engine::Ref<GameObject> ref(&g);
  engine::Destroy(&g, 0.1f);
  EXPECT_FALSE(g.destroyPending()) << "a delayed destroy leaves the object live until then";
  // Four frames make 0.08 s, short of the delay; the fifth reaches 0.1 s.
  Frames(4);
  EXPECT_TRUE(ref);
  Frames(1);
  EXPECT_FALSE(ref) << "0.1 s is five frames of 0.02 s";
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesItsObject) {
  auto& g = GameObject::Create("g");
  auto& r = g.AddComponent<Recorder>(log, "r");
  g.AddComponent<Recorder>(log, "s");
  engine::Destroy(&r);
  // The lookup skips r at once although it is still attached. It leaves the component list and
  // gets OnDestroy only in the next frame.
  EXPECT_EQ(g.GetComponent<Recorder>()->name(), "s") << "a component waiting for destruction is not found";
  Frames(1);
  EXPECT_EQ(g.components().size(), 1u);
  EXPECT_NE(std::find(log.begin(), log.end(), "r:OnDestroy"), log.end());
}

TEST_F(LifecycleTest, HeldActivationWakesABatchTogether) {
  // A component that looks for a sibling object in Awake must see the whole batch.
  struct Finder : engine::Component {
    bool found = false;
    void Awake() override { found = engine::FindObjectOfType<Recorder>() != nullptr; }
  };
  engine.HoldActivation();
  // Finder is added before the Recorder exists. Without the hold it would wake right here and find
  // nothing.
  auto& f = GameObject::Create("finder").AddComponent<Finder>();
  GameObject::Create("later").AddComponent<Recorder>(log, "later");
  EXPECT_TRUE(log.empty());
  engine.ReleaseActivation();
  EXPECT_TRUE(f.found);
  // Finder writes no log, so only the Recorder's hooks appear, and only after the release.
  EXPECT_EQ(log, (Log{"later:Awake", "later:OnEnable"}));
}

TEST_F(LifecycleTest, FixedStepsAccumulateGameTime) {
  struct Counter : engine::Component {
    int steps = 0;
    float seenDelta = 0;
    void FixedUpdate() override {
      ++steps;
      seenDelta = engine::Time::deltaTime();
    }
  };
  auto& c = GameObject::Create("c").AddComponent<Counter>();
  // 0.05 s holds two steps of 0.02 s and leaves 0.01 s. The next frame's 0.01 s completes the
  // third step.
  Frames(1, 0.05f);
  EXPECT_EQ(c.steps, 2);
  EXPECT_FLOAT_EQ(c.seenDelta, 0.02f) << "deltaTime inside FixedUpdate is the fixed step";
  Frames(1, 0.01f);
  EXPECT_EQ(c.steps, 3) << "the 0.01 s left over joins the next frame";
  engine::Time::SetTimeScale(0);
  // With a time scale of 0 these frames add no game time, so the accumulator never fills.
  Frames(10);
  EXPECT_EQ(c.steps, 3) << "a paused game takes no fixed steps";
}

}  // namespace
