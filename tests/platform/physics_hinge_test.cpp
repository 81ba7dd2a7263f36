/*
 * Exercises hinge joints through the running physics world: static screws pin a board, frames are
 * stepped, and the pose, speed and connection state are read back. Most tests build their scene
 * with the fixture's MakeBox and MakeScrew, change one thing on a hinge or body, then step again
 * before checking. A hinge with no connected body is held to a world point instead, which the
 * wheel and pendulum tests rely on. The later tests cover bodies and hinges that vanish or are
 * switched off mid-run, and when a pinned board may sleep.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

using engine::GameObject;
using engine::HingeJoint2D;
using engine::Rigidbody2D;

namespace {

// Where a point given in the board's local space is now, in the world.
glm::vec2 WorldPoint(GameObject& g, glm::vec2 local) {
  return glm::vec2(g.transform().TransformPoint({local, 0}));
}

// The pointers are borrowed from the engine and stay null until BuildBoard runs. Tests that make
// their own board set only `board`, so left and right must not be used there.
class HingeTest : public PhysicsTest {
 protected:
  // A 2.0 x 0.4 board at the origin pinned at x = -0.8 and x = +0.8.
  void BuildBoard() {
    board = &MakeBox("Board", {0, 0}, {2.0f, 0.4f});
    left = &MakeScrew("Left", {-0.8f, 0}, &Rb(*board));
    right = &MakeScrew("Right", {0.8f, 0}, &Rb(*board));
  }
  GameObject* board = nullptr;
  HingeJoint2D* left = nullptr;
  HingeJoint2D* right = nullptr;
};

TEST_F(HingeTest, BoardSwingsOnOnePinAndFallsWithNone) {
  BuildBoard();
  Frames(50);
  EXPECT_TRUE(left->isConnected());
  EXPECT_TRUE(right->isConnected());
  EXPECT_NEAR(board->transform().position().y, 0.0f, 0.01f);
  EXPECT_NEAR(Rb(*board).rotation(), 0.0f, 0.5f);

  left->SetEnabled(false);
  EXPECT_FALSE(left->isConnected());
  Frames(25);
  // The left end drops about the right pin, which is a counter-clockwise turn; abs keeps the check
  // free of the sign.
  EXPECT_GT(std::abs(Rb(*board).rotation()), 20.0f) << "the free end drops";
  // The board started unturned at the origin, so local (0.8, 0) was exactly under the right screw.
  // If the pin holds, that same local point still maps to world (0.8, 0) however far the board has
  // swung.
  const glm::vec2 pin = WorldPoint(*board, {0.8f, 0});
  EXPECT_NEAR(pin.x, 0.8f, 0.02f) << "the board turns about the remaining pin";
  EXPECT_NEAR(pin.y, 0.0f, 0.02f);

  right->SetEnabled(false);
  // Sampled after the last pin is released but before any step, so the drop is measured from the
  // start of the free fall.
  const float before = board->transform().position().y;
  Frames(25);
  EXPECT_LT(board->transform().position().y, before - 0.5f);
  EXPECT_LT(Rb(*board).velocity().y, -2.0f);
}

TEST_F(HingeTest, TransformFollowsTheBodyExactly) {
  BuildBoard();
  left->SetEnabled(false);
  Frames(10);
  const glm::vec3 p = board->transform().position();
  // Compared for exact equality, not nearness: the transform has to carry the very floats of the
  // body while the board is moving.
  EXPECT_EQ(p.x, Rb(*board).position().x);
  EXPECT_EQ(p.y, Rb(*board).position().y);
}

TEST_F(HingeTest, MotorDrivesOnlyWhileSwitchedOn) {
  auto& wheel = engine::GameObject::Create("Wheel");
  auto& rb = wheel.AddComponent<Rigidbody2D>();
  // Without this, drag could slow the wheel while the motor is off and hide whether the motor
  // itself brakes.
  rb.SetAngularDrag(0);
  wheel.AddComponent<engine::CircleCollider2D>().SetRadius(0.5f);
  auto& hinge = wheel.AddComponent<HingeJoint2D>();  // no connected body: held at a world point
  hinge.SetMotor({90.0f, 1000.0f});
  hinge.SetUseMotor(true);
  Frames(10);
  EXPECT_NEAR(rb.angularVelocity(), 90.0f, 1.0f);
  EXPECT_NEAR(hinge.jointSpeed(), 90.0f, 1.0f);

  hinge.SetUseMotor(false);
  // A target speed of 0 is set while the motor is off. If it still acted, the wheel would brake;
  // staying at 90 shows it does not, and switching it on then stops the wheel within two frames.
  hinge.SetMotor({0.0f, 1000.0f});
  Frames(10);
  EXPECT_NEAR(rb.angularVelocity(), 90.0f, 1.0f) << "a switched-off motor neither drives nor brakes";

  hinge.SetUseMotor(true);
  Frames(2);
  EXPECT_NEAR(rb.angularVelocity(), 0.0f, 1.0f);
  EXPECT_NEAR(glm::length(Rb(wheel).position()), 0.0f, 0.01f) << "the world anchor holds the centre";
}

TEST_F(HingeTest, LimitsBoundTheSwing) {
  board = &MakeBox("Board", {0, 0}, {2.0f, 0.4f});
  HingeJoint2D& pin = MakeScrew("Pin", {-0.8f, 0}, &Rb(*board));
  pin.SetLimits({-15.0f, 15.0f});
  pin.SetUseLimits(true);
  float widest = 0;
  // Sampled after each single frame, so a brief overshoot past the 15 degree limit would be caught
  // and not only the final angle.
  for (int i = 0; i < 50; ++i) {
    Frames(1);
    widest = std::max(widest, std::abs(pin.jointAngle()));
  }
  EXPECT_GT(widest, 14.0f) << "it swings down to the limit";
  EXPECT_LT(widest, 16.5f) << "and no further";
  // The angle is the screw's turn relative to the board: the board's free end drops, clockwise.
  EXPECT_NEAR(pin.jointAngle(), 15.0f, 1.5f);
  // The same swing seen from the other side: the joint angle is near +15 while the board itself is
  // turned by about -15.
  EXPECT_NEAR(Rb(*board).rotation(), -15.0f, 1.5f);
}

TEST_F(HingeTest, JointSurvivesDisableAndEnable) {
  board = &MakeBox("Board", {0, 0}, {2.0f, 0.4f});
  HingeJoint2D& pin = MakeScrew("Pin", {-0.8f, 0}, &Rb(*board));
  Frames(10);
  pin.SetEnabled(false);
  Frames(10);
  const glm::vec2 drifted = WorldPoint(*board, {-0.8f, 0});
  EXPECT_GT(glm::distance(drifted, glm::vec2(-0.8f, 0)), 0.05f) << "unpinned, the board falls";

  pin.SetEnabled(true);
  ASSERT_TRUE(pin.isConnected());
  // The board has drifted, so local (-0.8, 0) is no longer under the screw. Enabling takes a new
  // anchor from the current pose, and this reads it before further steps so the later check can
  // follow that point.
  const glm::vec2 held = pin.connectedAnchor();  // the screw's spot on the board now
  Frames(30);
  EXPECT_NEAR(glm::distance(WorldPoint(*board, held), glm::vec2(-0.8f, 0)), 0.0f, 0.02f);
  EXPECT_LT(std::abs(board->transform().position().y), 1.2f);
}

TEST_F(HingeTest, WorldAnchorKeepsThePendulumLength) {
  auto& bob = MakeBox("Bob", {1.0f, 0}, {0.2f, 0.2f});
  auto& hinge = bob.AddComponent<HingeJoint2D>();
  hinge.SetAnchor({-1.0f, 0});  // the pin one unit to the bob's left, at the world origin
  Frames(40);
  ASSERT_TRUE(hinge.isConnected());
  EXPECT_NEAR(glm::length(glm::vec2(bob.transform().position())), 1.0f, 0.01f);
  EXPECT_LT(bob.transform().position().y, -0.5f);
  // With no connected body the connected anchor is a world position: the bob at (1, 0) plus its
  // anchor (-1, 0) gives the origin.
  EXPECT_NEAR(glm::length(hinge.connectedAnchor()), 0.0f, 1e-4f);
}

// The order must match the names array in BlowName, which is indexed by the enumerator's value.
enum class Blow { DestroyBoard, DestroyOneScrew, DestroyBoardAndScrew, DestroyHinge, DeactivateBoard,
                  DisableBoardBody };

struct BlowCase {
  Blow blow;
  bool rightConnected;  // the surviving right hinge after the blow
};

std::string BlowName(const ::testing::TestParamInfo<BlowCase>& param) {
  const char* names[] = {"DestroyBoard", "DestroyOneScrew", "DestroyBoardAndScrew",
                         "DestroyHinge", "DeactivateBoard", "DisableBoardBody"};
  return names[static_cast<int>(param.param.blow)];
}

class HingeBlowTest : public HingeTest, public ::testing::WithParamInterface<BlowCase> {};

TEST_P(HingeBlowTest, RemovingAJointedBodyIsSafe) {
  BuildBoard();
  Frames(5);
  // Fetched before the blow, so the cases below can destroy the screw without going through its
  // hinge.
  GameObject* leftScrew = &left->gameObject();
  switch (GetParam().blow) {
    case Blow::DestroyBoard:
      engine::Destroy(board);
      break;
    case Blow::DestroyOneScrew:
      engine::Destroy(leftScrew);
      break;
    case Blow::DestroyBoardAndScrew:
      engine::Destroy(board);
      engine::Destroy(leftScrew);
      break;
    case Blow::DestroyHinge:
      engine::Destroy(left);
      break;
    case Blow::DeactivateBoard:
      board->SetActive(false);
      break;
    case Blow::DisableBoardBody:
      Rb(*board).SetEnabled(false);
      break;
  }
  // Gives the removal time to take effect and the world time to step without the removed parts.
  // After the cases that destroy the left screw or hinge, `left` must not be read, so only `right`
  // is checked here.
  Frames(5);
  EXPECT_EQ(right->isConnected(), GetParam().rightConnected);
  // Only these two blows can be undone; the others have destroyed something.
  if (GetParam().blow == Blow::DeactivateBoard || GetParam().blow == Blow::DisableBoardBody) {
    if (GetParam().blow == Blow::DeactivateBoard) board->SetActive(true);
    else Rb(*board).SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(left->isConnected()) << "the hinge comes back with its body";
    EXPECT_TRUE(right->isConnected());
  }
}

// The right hinge stays connected only where the blow is confined to the left screw or hinge.
// Whatever takes away the board's body disconnects both.
INSTANTIATE_TEST_SUITE_P(Blows, HingeBlowTest,
                         ::testing::Values(BlowCase{Blow::DestroyBoard, false}, BlowCase{Blow::DestroyOneScrew, true},
                                           BlowCase{Blow::DestroyBoardAndScrew, false},
                                           BlowCase{Blow::DestroyHinge, true}, BlowCase{Blow::DeactivateBoard, false},
                                           BlowCase{Blow::DisableBoardBody, false}),
                         BlowName);

TEST_F(HingeTest, ADestroyedConnectedBodyLeavesTheHingeSlack) {
  BuildBoard();
  Frames(2);
  engine::Destroy(board);
  Frames(3);
  // A null connected body normally means "hold to the world", as with the wheel. A hinge that lost
  // its body must not fall into that case and pin its screw to a world point.
  EXPECT_EQ(right->connectedBody(), nullptr);
  EXPECT_FALSE(right->isConnected()) << "not re-made against the world";
}

}  // namespace

namespace {

// A board held at two distinct fixed points cannot move, so it sleeps at once; anything
// less keeps it awake to swing or settle.
TEST_F(HingeTest, ABoardHeldAtTwoPointsSleepsAtOnce) {
  struct Case {
    std::vector<float> pins;
    bool asleep;
  };
  // Distinct points count, not screws: two pins both at 0.8 still let the board turn, so that
  // board stays awake.
  for (const Case& c : {Case{{0.8f}, false}, Case{{0.8f, 0.8f}, false}, Case{{-0.8f, 0.8f}, true},
                        Case{{-0.8f, 0.0f, 0.8f}, true}}) {
    SCOPED_TRACE(testing::Message() << c.pins.size() << " pins");
    GameObject& b = MakeBox("Board", {0, 0}, {2.0f, 0.4f});
    std::vector<HingeJoint2D*> pins;
    for (float x : c.pins) pins.push_back(&MakeScrew("Pin", {x, 0}, &Rb(b)));
    Frames(1);
    EXPECT_EQ(!Rb(b).IsAwake(), c.asleep);
    if (c.asleep) {
      // The brick's underside starts at 0.5 - 0.15 = 0.35 and the board's top is at 0.2, so it
      // falls 0.15 before it lands and wakes the board.
      GameObject& brick = MakeBox("Brick", {0.3f, 0.5f}, {0.3f, 0.3f});
      Frames(15);
      EXPECT_TRUE(Rb(b).IsAwake()) << "a body landing on it wakes it";
      EXPECT_NEAR(b.transform().position().y, 0.0f, 0.01f);
      engine::Destroy(&brick);
    }
    // All cases share one world, so the board and screws are removed and a frame is run before the
    // next case builds its own.
    engine::Destroy(&b);
    for (HingeJoint2D* p : pins) engine::Destroy(&p->gameObject());
    Frames(1);
  }
}

TEST_F(HingeTest, PullingOnePinOfThreeKeepsTheBoardAsleep) {
  board = &MakeBox("Board", {0, 0}, {2.0f, 0.4f});
  HingeJoint2D& a = MakeScrew("A", {-0.8f, 0}, &Rb(*board));
  MakeScrew("B", {0.0f, 0}, &Rb(*board));
  HingeJoint2D& c = MakeScrew("C", {0.8f, 0}, &Rb(*board));
  Frames(1);
  // Pins at 0 and 0.8 remain, still two distinct points. Releasing C leaves only B, and the board
  // must be awake at once, with no step in between.
  a.SetEnabled(false);
  EXPECT_FALSE(Rb(*board).IsAwake()) << "still held at two points";
  c.SetEnabled(false);
  EXPECT_TRUE(Rb(*board).IsAwake());
}

}  // namespace
