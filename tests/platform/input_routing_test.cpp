// Where a press goes: the user interface first, then the topmost collider of the world
// as the renderer draws it; one touch at a time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/Camera.h"
#include "platform/Settings.h"
#include "platform/SpriteRenderer.h"
#include "platform/input/PointerHandlers.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/CanvasGroup.h"

namespace {

using engine::GameObject;

// Names its object in a shared log when pressed.
class PressLog : public engine::Component, public engine::PointerDownHandler {
 public:
  // All boxes of a test share one log, so it shows the order of presses across objects as well as
  // who was pressed.
  explicit PressLog(std::vector<std::string>& log) : log_(log) {}
  void OnPointerDown(const engine::PointerEvent& e) override {
    log_.push_back(gameObject().name);
    lastWorld = e.worldPosition;
  }
  glm::vec3 lastWorld{0.0f};

 private:
  std::vector<std::string>& log_;
};

// What Update saw of the pointer, frame by frame: "D" down, "H" held, "U" up.
class PointerWatch : public engine::Component {
 public:
  std::vector<std::string> frames;

 protected:
  void Update() override {
    const engine::Input* in = engine::Input::Find();
    std::string s;
    // The flags are not exclusive: the frame of a press reads "DH", the frame of a release just
    // "U".
    if (in->pointerDown()) s += "D";
    if (in->pointerHeld()) s += "H";
    if (in->pointerUp()) s += "U";
    frames.push_back(s);
  }
};

// How a box is drawn. The defaults give two boxes equal sorting keys, so a case spells out only
// what differs.
struct RendererSpec {
  bool onChild = false;
  bool present = true;
  std::string layer = "Default";
  int order = 0;
  float z = 0.0f;
};

class InputRoutingTest : public UiTest {
 protected:
  InputRoutingTest() {
    // Added after the standing "Default" layer, so it is drawn later and its sprites lie on top.
    render.AddSortingLayer("Front");
    GameObject& cam = GameObject::Create("Main Camera");
    cam.tag = "MainCamera";
    // Orthographic size is half the view height, so 19.2 units span the 1920 pixels of the screen.
    cam.AddComponent<engine::Camera>().SetOrthographicSize(9.6f);  // 100 pixels per unit
  }

  // A 2x2 box collider centred at `at`, drawn as `spec` says.
  GameObject& Box(const std::string& name, glm::vec2 at, const RendererSpec& spec = {}) {
    GameObject& g = GameObject::Create(name);
    // The depth goes into the object's own position, which makes z a sorting key for the sprite.
    g.transform().SetPosition({at, spec.z});
    g.AddComponent<engine::BoxCollider2D>().SetSize({2.0f, 2.0f});
    g.AddComponent<PressLog>(presses);
    if (spec.present) {
      // With onChild the sprite sits on a child while the collider and the PressLog stay on the
      // parent, so routing has to look below the collider's object to learn how it is drawn.
      GameObject& holder = spec.onChild ? GameObject::Create("Sprite", &g.transform()) : g;
      auto& r = holder.AddComponent<engine::SpriteRenderer>(
          engine::Sprite::FromSvg("<svg xmlns='http://www.w3.org/2000/svg' width='200' height='200'/>", "box"));
      r.sortingLayerName = spec.layer;
      r.sortingOrder = spec.order;
    }
    return g;
  }

  // Member initialisers run before the constructor body, so the physics worlds exist before a test
  // adds its first collider.
  engine::PhysicsWorld& physics = engine::PhysicsWorld::InstallStandardWorlds(engine);
  std::vector<std::string> presses;
  const glm::vec2 centre{540.0f, 960.0f};  // world (0, 0)
};

// Button and box both cover the centre, so the press could go to either. The click count proves
// the button took it and that it was not merely lost.
TEST_F(InputRoutingTest, PressOnWidgetNeverReachesTheColliderBelow) {
  Box("Screw", {0, 0});
  auto parts =
      engine::CreateButton("Button", canvas.transform(),
                           engine::RectDef::At(engine::anchor::Center, {0, 0}, {300, 300}), engine::Color::White());
  int clicks = 0;
  parts.button.onClick.AddListener([&] { ++clicks; });
  Tap(centre);
  EXPECT_TRUE(presses.empty());
  EXPECT_EQ(clicks, 1);
}

// The panel has nothing that reacts to a press, yet being a raycast target is enough to stop it.
TEST_F(InputRoutingTest, PanelWithoutHandlerStillShieldsTheWorld) {
  Box("Screw", {0, 0});
  Square("Panel", {0, 0}, 600);
  Tap(centre);
  EXPECT_TRUE(presses.empty());
}

TEST_F(InputRoutingTest, PressOnEmptyUiSpaceReachesTheWorld) {
  Box("Screw", {0, 0});
  // Covers x from -450 to -350, well clear of the tap at the centre. The label does cover the
  // centre but has given up being a raycast target.
  Square("Corner", {-400, 800}, 100);
  engine::Image& label = Square("Label", {0, 0}, 400);
  label.raycastTarget = false;
  Tap(centre);
  EXPECT_EQ(presses, std::vector<std::string>{"Screw"});
}

TEST_F(InputRoutingTest, GroupThatLetsPressesThroughReachesTheWorld) {
  Box("Screw", {0, 0});
  // The overlay itself is still a raycast target; only its group lets the press through.
  Square("Overlay", {0, 0}, 600).gameObject().AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
  Tap(centre);
  EXPECT_EQ(presses, std::vector<std::string>{"Screw"});
}

TEST_F(InputRoutingTest, WorldHandlerSeesThePressInWorldUnits) {
  GameObject& box = Box("Screw", {1.0f, 2.0f});
  // Inside the box, which spans 0 to 2 by 1 to 3, but off its centre, so a handler given the
  // object's position instead of the press point would fail.
  input.PressAtWorld({1.5f, 2.5f, 0.0f});
  Frames(1);
  ASSERT_EQ(presses.size(), 1u);
  const glm::vec3 seen = box.GetComponent<PressLog>()->lastWorld;
  EXPECT_NEAR(seen.x, 1.5f, 1e-4f);
  EXPECT_NEAR(seen.y, 2.5f, 1e-4f);
  EXPECT_NEAR(input.pointerWorldPosition().x, 1.5f, 1e-4f);
  EXPECT_NEAR(input.pointerWorldPosition().y, 2.5f, 1e-4f);
}

TEST_F(InputRoutingTest, ColliderMovedSinceTheLastStepIsHitWhereItIsNow) {
  GameObject& box = Box("Screw", {0, 0});
  // Lets physics take in the box at the origin. It then moves with no step in between, and x = 3
  // lies outside the old extent of -1 to 1, so a lookup in stale shapes would miss.
  Frames(1);
  box.transform().SetPosition({3.0f, 0.0f, 0.0f});
  input.PressAtWorld({3.0f, 0.0f, 0.0f});
  Frames(1);
  EXPECT_EQ(presses, std::vector<std::string>{"Screw"});
}

// Two overlapping boxes and the one that should be hit. B is created second and so wins ties,
// which means an expected "A" can come only from the key under test.
struct TopmostCase {
  const char* what;
  RendererSpec a, b;
  const char* expected;
};

// Takes the scene from the fixture and the case from the parameter interface, which has to be a
// separate base because the fixture is already a Test.
class TopmostColliderTest : public InputRoutingTest, public ::testing::WithParamInterface<TopmostCase> {};

TEST_P(TopmostColliderTest, TopmostAsDrawnGetsThePress) {
  const TopmostCase& c = GetParam();
  Box("A", {0, 0}, c.a);
  Box("B", {0.5f, 0.5f}, c.b);
  // 20 pixels are 0.2 units, so the point lies in both A (-1 to 1) and B (-0.5 to 1.5) whichever
  // way y runs.
  Tap(centre + glm::vec2(20.0f, -20.0f));
  EXPECT_EQ(presses, std::vector<std::string>{c.expected}) << c.what;
}

// The rows go down the keys in rank: layer, then order, then depth, then creation. In the last row
// A wins even with order -5, because a collider without a renderer ranks below all drawn ones.
INSTANTIATE_TEST_SUITE_P(
    Sorting, TopmostColliderTest,
    ::testing::Values(TopmostCase{"higher order in the same layer", {.order = 5}, {.order = 1}, "A"},
                      TopmostCase{"a later sorting layer beats any order", {.layer = "Front"}, {.order = 100}, "A"},
                      TopmostCase{"nearer in depth at equal order", {.z = 0.0f}, {.z = -1.0f}, "B"},
                      TopmostCase{"equal keys: the later created", {}, {}, "B"},
                      TopmostCase{
                          "the renderer may sit on the first child", {.onChild = true, .order = 3}, {.order = 2}, "A"},
                      TopmostCase{"a collider drawn by nothing lies beneath", {.order = -5}, {.present = false}, "A"}),
    [](const ::testing::TestParamInfo<TopmostCase>& tp) { return "Case" + std::to_string(tp.index); });

TEST_F(InputRoutingTest, SecondTouchIsIgnoredWhileOneIsDown) {
  engine.settings().SetBool(engine::setting::MultiTouch, false);  // as the game sets it
  Box("Left", {-3.0f, 0.0f});
  Box("Right", {3.0f, 0.0f});
  input.PressAtWorld({-3.0f, 0.0f, 0.0f}, 1);
  Frames(1);
  // Finger 2 lands on the right box and moves while finger 1 is down. It must leave no press, no
  // entry in touches and no change of the pointer.
  input.PressAtWorld({3.0f, 0.0f, 0.0f}, 2);
  input.MoveToWorld({3.5f, 0.0f, 0.0f}, 2);
  Frames(1);
  EXPECT_EQ(presses, std::vector<std::string>{"Left"});
  EXPECT_EQ(input.touches().size(), 1u);
  EXPECT_NEAR(input.pointerWorldPosition().x, -3.0f, 1e-4f) << "the ignored finger does not move the pointer";

  input.Release(1);
  input.Release(2);
  Frames(1);
  EXPECT_TRUE(input.pointerUp());
  // A new finger id, pressed after a frame in which both earlier ones had lifted.
  input.PressAtWorld({3.0f, 0.0f, 0.0f}, 3);
  Frames(1);
  EXPECT_EQ(presses, (std::vector<std::string>{"Left", "Right"})) << "once the first lifts, a new touch counts";
}

TEST_F(InputRoutingTest, MultiTouchSettingLetsEveryFingerPress) {
  engine.settings().SetBool(engine::setting::MultiTouch, true);
  Box("Left", {-3.0f, 0.0f});
  Box("Right", {3.0f, 0.0f});
  input.PressAtWorld({-3.0f, 0.0f, 0.0f}, 1);
  Frames(1);
  // The same two presses as in the single-touch test, so the setting alone makes the second one
  // count.
  input.PressAtWorld({3.0f, 0.0f, 0.0f}, 2);
  Frames(1);
  EXPECT_EQ(presses, (std::vector<std::string>{"Left", "Right"}));
  EXPECT_EQ(input.touches().size(), 2u);
  EXPECT_NEAR(input.pointerWorldPosition().x, -3.0f, 1e-4f) << "the pointer follows the first finger";
}

TEST_F(InputRoutingTest, UpdateSeesThePressInTheFrameItIsApplied) {
  auto& watch = GameObject::Create("Watch").AddComponent<PointerWatch>();
  Frames(1);
  input.PressAt(centre);
  // Input is queued and applied by the next frame, so the five strings are one idle frame, the
  // press, the hold, the release and an idle frame again.
  Frames(2);
  input.Release();
  Frames(2);
  EXPECT_EQ(watch.frames, (std::vector<std::string>{"", "DH", "H", "U", ""}));
}

TEST_F(InputRoutingTest, PointerOverUiFollowsWhatThePressHit) {
  Square("Panel", {0, 500}, 200);
  input.PressAt(Screen({0, 500}));
  Frames(1);
  EXPECT_TRUE(input.IsPointerOverUI());
  // Drags over empty space with the press still down. What the press first hit decides until
  // release; after that the position under the pointer does.
  input.MoveTo(Screen({0, -500}));
  Frames(1);
  EXPECT_TRUE(input.IsPointerOverUI()) << "a held press stays the interface's";
  input.Release();
  Frames(1);
  EXPECT_FALSE(input.IsPointerOverUI()) << "the mouse now rests over empty space";
  input.MoveTo(Screen({0, 500}));
  Frames(1);
  EXPECT_TRUE(input.IsPointerOverUI()) << "hovering over a widget";
}

}  // namespace
