// A world whose bodies all sleep is not stepped; every edit made while it rests must still
// take effect at the next step.

#include <gtest/gtest.h>

#include <functional>

#include "physics_fixture.h"

using engine::GameObject;

namespace {

// One edit to a sleeping scene and what should have fallen afterwards. The edit receives only the
// left pin; the right one has to be looked up.
struct RestEdit {
  const char* what;
  // Makes the edit on the resting scene: a box asleep on a floor, a plank asleep on two pins.
  std::function<void(engine::PhysicsWorld&, GameObject& box, GameObject& floor, engine::HingeJoint2D& pin)> edit;
  bool boxFalls, plankFalls;
};

// Names the case by its text in failure output.
void PrintTo(const RestEdit& c, std::ostream* os) { *os << c.what; }

class RestTest : public PhysicsTest, public ::testing::WithParamInterface<RestEdit> {};

TEST_P(RestTest, AnEditWakesTheRestingWorld) {
  const RestEdit& c = GetParam();
  GameObject& floor = MakeStaticBox("Floor", {0, 0}, {4, 0.5f});
  // The floor's top is at 0.25, so the box drops 0.1 and rests with its centre near 0.5. The plank
  // hangs from x = 5 to 7, clear of the floor, which ends at x = 2, so neither half of the scene
  // disturbs the other.
  GameObject& box = MakeBox("Box", {0, 0.6f}, {0.5f, 0.5f});
  GameObject& plank = MakeBox("Plank", {6, 0}, {2.0f, 0.4f});
  engine::HingeJoint2D& pin = MakeScrew("L", {5.2f, 0}, &Rb(plank));
  MakeScrew("R", {6.8f, 0}, &Rb(plank));
  Frames(120);
  // Asserted, not just expected: if either body were still awake, the edit would not be tested
  // against a resting world.
  ASSERT_FALSE(Rb(box).IsAwake()) << "the box has gone to sleep on the floor";
  ASSERT_FALSE(Rb(plank).IsAwake());
  const float boxY = box.transform().position().y;

  c.edit(world, box, floor, pin);
  Frames(90);
  // A full unit below the resting height means the floor no longer holds the box. The lifted box
  // comes back to about its old height, so it does not count as fallen.
  EXPECT_EQ(box.transform().position().y < boxY - 1.0f, c.boxFalls) << box.transform().position().y;
  // A plank on one pin can sink only as far as its centre lies from that pin, 6.8 - 6 = 0.8, so it
  // stays above -1. Only losing both pins takes it lower.
  EXPECT_EQ(plank.transform().position().y < -1.0f, c.plankFalls) << plank.transform().position().y;
}

INSTANTIATE_TEST_SUITE_P(
    Edits, RestTest,
    ::testing::Values(
        RestEdit{"nothing", [](auto&, auto&, auto&, auto&) {}, false, false},
        RestEdit{"the box lifted by code falls back onto the floor",
                 [](auto&, GameObject& box, auto&, auto&) { box.transform().SetPosition({0, 3, 0}); }, false, false},
        RestEdit{"the floor on a layer the box ignores",
                 [](engine::PhysicsWorld& w, GameObject& box, GameObject& floor, auto&) {
                   // Here the matrix changes first and the floor's layer second. The next case
                   // does it the other way round, so that a change to either one alone has to end
                   // the resting contact.
                   w.IgnoreLayerCollision(box.layer, w.layers().NameToLayer("Board_1"));
                   floor.layer = w.layers().NameToLayer("Board_1");
                 },
                 true, false},
        RestEdit{"the layers ignored after the fact",
                 [](engine::PhysicsWorld& w, auto&, GameObject& floor, auto&) {
                   floor.layer = w.layers().NameToLayer("Board_2");
                   w.IgnoreLayerCollision(0, w.layers().NameToLayer("Board_2"));
                 },
                 true, false},
        RestEdit{"the floor made a trigger", [](auto&, auto&, GameObject& floor,
                                                auto&) { floor.GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true); },
                 true, false},
        RestEdit{"one pin pulled leaves the plank swinging on the other",
                 [](auto&, auto&, auto&, engine::HingeJoint2D& pin) { pin.SetEnabled(false); }, false, false},
        RestEdit{"both pins pulled",
                 [](auto&, auto&, auto&, engine::HingeJoint2D& pin) {
                   pin.SetEnabled(false);
                   // Reaches the right pin, which the edit is not given; without it the plank
                   // would only swing.
                   for (auto* h : engine::FindObjectsOfType<engine::HingeJoint2D>()) h->SetEnabled(false);
                 },
                 false, true}));

}  // namespace
