// Scene loading, background loads with held activation, objects kept across loads,
// templates and the search for live components.

#include "support/EngineFixture.h"

using engine::GameObject;
using Log = std::vector<std::string>;

namespace {

// Both scenes build one object with a Recorder that writes to the log shared with the fixture, so
// that one list shows teardown and start-up across a switch in their true order.
class SceneTest : public EngineTest {
 protected:
  void SetUp() override {
    // The builder runs when the scene is loaded, not here: the log is still empty right after
    // LoadScene.
    engine.scenes().Register("A", [this](engine::Scene&) {
      GameObject::Create("a").AddComponent<Recorder>(log, "a");
    });
    engine.scenes().Register("B", [this](engine::Scene&) {
      GameObject::Create("b").AddComponent<Recorder>(log, "b");
    });
  }
  // Entries with "Update" in them are left out, so an exact comparison does not depend on how many
  // frames have run.
  Log Lifecycle() const {
    Log out;
    for (auto& e : log)
      if (e.find("Update") == std::string::npos) out.push_back(e);
    return out;
  }
};

TEST_F(SceneTest, ALoadSwitchesAtTheEndOfTheFrame) {
  engine.scenes().LoadScene("A");
  EXPECT_TRUE(log.empty()) << "nothing happens before the frame ends";
  Frames(1);
  EXPECT_EQ(engine.scenes().activeScene().name(), "A");
  Frames(1);
  // Clearing here drops what A wrote while starting, which leaves just the entries made by the
  // switch to B.
  log.clear();
  engine.scenes().LoadScene("B");
  Frames(1);
  // The old scene is torn down completely before the new one wakes; the exact list also rules out
  // repeated calls.
  EXPECT_EQ(Lifecycle(), (Log{"a:OnDisable", "a:OnDestroy", "b:Awake", "b:OnEnable"}));
  EXPECT_EQ(engine::FindObjectOfType<Recorder>()->name(), "b");
}

TEST_F(SceneTest, AnUnknownSceneIsRefusedAndTheCurrentOneStays) {
  engine.scenes().LoadScene("A");
  Frames(1);
  engine.scenes().LoadScene("Nowhere");
  // The direct load reports nothing to its caller, but the background load returns null for an
  // unknown name, so its result must be checked before use.
  EXPECT_EQ(engine.scenes().LoadSceneAsync("Nowhere"), nullptr);
  Frames(2);
  EXPECT_EQ(engine.scenes().activeScene().name(), "A");
}

TEST_F(SceneTest, BackgroundLoadWaitsAtNinetyPercentUntilAllowed) {
  engine.scenes().LoadScene("A");
  Frames(1);
  auto op = engine.scenes().LoadSceneAsync("B");
  ASSERT_NE(op, nullptr);
  // Activation is held before any frame runs; otherwise B could take over during the ten frames
  // below.
  op->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(op->progress, 0.0f);
  Frames(10);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(engine.scenes().activeScene().name(), "A");

  bool completed = false;
  // The callback is attached after the load has stalled and still fires, because completion comes
  // with the activation and not with the loading.
  op->completed = [&] { completed = true; };
  op->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(engine.scenes().activeScene().name(), "B");
}

TEST_F(SceneTest, KeptObjectsSurviveLoadsAndStayFindable) {
  struct Keeper : engine::Component {};
  engine.scenes().Register("K", [](engine::Scene&) {
    auto& root = GameObject::Create("root");
    // The component sits on the child, so keeping it has to reach up to the root.
    auto& child = GameObject::Create("keeper", &root.transform());
    child.AddComponent<Keeper>();
  });
  engine.scenes().LoadScene("K");
  Frames(1);
  Keeper* k = engine::FindObjectOfType<Keeper>();
  ASSERT_NE(k, nullptr);
  engine::DontDestroyOnLoad(k->gameObject());  // a child keeps its whole root
  engine::Ref<Keeper> ref(k);
  engine.scenes().LoadScene("A");
  Frames(2);
  EXPECT_TRUE(ref);
  EXPECT_EQ(engine::FindObjectOfType<Keeper>(), k);
  // The kept object now belongs to a persistent scene, separate from A, which is the active one.
  EXPECT_TRUE(ref->gameObject().scene()->persistent());
  EXPECT_EQ(engine.scenes().activeScene().name(), "A");
}

TEST_F(SceneTest, FindSkipsInactiveAndDyingComponentsUnlessAskedFor) {
  auto& off = GameObject::Create("off");
  off.AddComponent<Recorder>(log, "off");
  off.SetActive(false);
  EXPECT_EQ(engine::FindObjectOfType<Recorder>(), nullptr);
  EXPECT_NE(engine::FindObjectOfType<Recorder>(true), nullptr);

  auto& dying = GameObject::Create("dying");
  dying.AddComponent<Recorder>(log, "dying");
  engine::Destroy(&dying);
  // No frame has run since Destroy, so the search must already skip an object that is marked but
  // still waiting for its end.
  EXPECT_EQ(engine::FindObjectOfType<Recorder>(), nullptr);
  auto& live = GameObject::Create("live");
  live.AddComponent<Recorder>(log, "live");
  EXPECT_EQ(engine::FindObjectOfType<Recorder>()->name(), "live");
}

TEST_F(SceneTest, TemplatesArePlacedAndActivatedTogether) {
  // Awake sees both children only if it is held back until the whole template is built: the
  // component is added before either child exists.
  struct SeesChild : engine::Component {
    bool sawChild = false;
    void Awake() override { sawChild = transform().childCount() == 2; }
  };
  const engine::Template box = [] () -> GameObject& {
    auto& root = GameObject::Create("box");
    root.AddComponent<SeesChild>();
    GameObject::Create("slot", &root.transform()).transform().SetLocalPosition({1, 0, 0});
    GameObject::Create("lid", &root.transform());
    return root;
  };
  auto& parent = GameObject::Create("holder");
  parent.transform().SetPosition({10, 0, 0});
  // Position and rotation are world values even with a parent: world x 3 under a holder at x 10
  // gives local x 3 - 10 = -7.
  auto& made = engine::Instantiate(box, {3, 4, 0}, engine::EulerToQuat({0, 0, 90}), &parent.transform());
  EXPECT_TRUE(made.GetComponent<SeesChild>()->sawChild);
  EXPECT_EQ(made.transform().parent(), &parent.transform());
  EXPECT_NEAR(made.transform().position().x, 3, 1e-5);
  EXPECT_NEAR(made.transform().localPosition().x, -7, 1e-5);
  const glm::vec3 slot = made.transform().GetChild(0)->position();
  EXPECT_NEAR(slot.x, 3, 1e-5);
  // The slot's local (1, 0, 0) turned by 90 degrees about z is (0, 1, 0); added to the box at (3,
  // 4, 0) it gives (3, 5, 0).
  EXPECT_NEAR(slot.y, 5, 1e-5) << "the slot turns with its rotated box";
}

}  // namespace
