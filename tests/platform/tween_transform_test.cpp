// Transform shortcuts: moves, scales, rotations, punches, jumps and paths.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TweenFixture.h"

using engine::Ease;
using engine::EulerToQuat;
using engine::PathMode;
using engine::PathType;
using engine::RotateMode;
using engine::Transform;
using engine::Tween;
using engine::TweenManager;

namespace {

// The angle in degrees between two rotations.
float DegreesBetween(const glm::quat& a, const glm::quat& b) {
  // A quaternion and its negation are the same rotation, so the sign of the dot product is
  // dropped. The min keeps rounding from pushing the value above 1, where acos would give NaN. The
  // dot is the cosine of half the angle, hence the doubling: for a quarter turn it is 0.7071, acos
  // gives 45 degrees and the result is 90.
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))))));
}

class TransformTweenTest : public TweenTest {
 protected:
  void SetUp() override {
    // Under a moved, scaled parent, so that local and world values differ.
    engine::GameObject& parent = engine::GameObject::Create("parent");
    // The parent is not rotated, so a local (1, 2, 3) is the world position (11, 22, 33); the
    // single-axis moves below expect those numbers on the axes they leave alone.
    parent.transform().SetPosition({10, 20, 30});
    t.SetParent(&parent.transform(), false);
    // Set after the parenting, so the local start is this value whatever the change of parent did
    // to it.
    t.SetLocalPosition({1, 2, 3});
  }
};

// Each row makes one tween, lets it run out and reads back the property it drives. World moves are
// read through position() and local ones through localPosition(), so a shortcut that wrote in the
// wrong space would be off by the parent's offset.
TEST_F(TransformTweenTest, EveryShortcutEndsOnItsEndValue) {
  struct Case {
    std::string name;
    std::function<Tween(TweenManager&, Transform&)> make;
    std::function<glm::vec3(Transform&)> read;
    glm::vec3 expected;
  };
  auto position = [](Transform& x) { return x.position(); };
  auto local = [](Transform& x) { return x.localPosition(); };
  auto scale = [](Transform& x) { return x.localScale(); };
  // A single-axis row also checks that the two other axes stay put: MoveY to -7 must leave x at 11
  // and z at 33. The punches expect their start value, since they come back to it.
  const std::vector<Case> cases = {
      {"Move", [](TweenManager& m, Transform& x) { return m.Move(x, {4, 5, 6}, 0.3f); }, position, {4, 5, 6}},
      {"MoveX", [](TweenManager& m, Transform& x) { return m.MoveX(x, -7, 0.3f); }, position, {-7, 22, 33}},
      {"MoveY", [](TweenManager& m, Transform& x) { return m.MoveY(x, -7, 0.3f); }, position, {11, -7, 33}},
      {"MoveZ", [](TweenManager& m, Transform& x) { return m.MoveZ(x, -7, 0.3f); }, position, {11, 22, -7}},
      {"LocalMove", [](TweenManager& m, Transform& x) { return m.LocalMove(x, {4, 5, 6}, 0.3f); }, local, {4, 5, 6}},
      {"LocalMoveX", [](TweenManager& m, Transform& x) { return m.LocalMoveX(x, -7, 0.3f); }, local, {-7, 2, 3}},
      {"LocalMoveY", [](TweenManager& m, Transform& x) { return m.LocalMoveY(x, -7, 0.3f); }, local, {1, -7, 3}},
      {"Scale", [](TweenManager& m, Transform& x) { return m.Scale(x, {1.2f, 0.8f, 1}, 0.3f); }, scale, {1.2f, 0.8f, 1}},
      {"Scale uniform", [](TweenManager& m, Transform& x) { return m.Scale(x, 65.0f, 0.3f); }, scale, {65, 65, 65}},
      {"PunchPosition", [](TweenManager& m, Transform& x) { return m.PunchPosition(x, {0, -0.1f, 0}, 0.4f, 10, 0.4f); },
       local, {1, 2, 3}},
      {"PunchScale", [](TweenManager& m, Transform& x) { return m.PunchScale(x, {0, -0.05f, 0}, 0.4f, 10, 0.4f); },
       scale, {1, 1, 1}},
      {"Jump", [](TweenManager& m, Transform& x) { return m.Jump(x, {0, 0, 0}, 2, 1, 0.3f); }, position, {0, 0, 0}},
      {"Path", [](TweenManager& m, Transform& x) { return m.Path(x, {{0, 0, 0}, {5, 5, 5}}, 0.3f); }, position,
       {5, 5, 5}},
  };
  for (const Case& c : cases) {
    // The rows share one transform and each leaves it at its end value, so the start is restored
    // first; the expected untouched axes depend on it.
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalScale({1, 1, 1});
    Tween tw = c.make(tweens, t);
    // Long enough for the 0.3 s rows and exactly the length of the 0.4 s punches, which must
    // therefore count as complete on their very last frame.
    Seconds(0.4f);
    EXPECT_TRUE(tw.IsComplete()) << c.name;
    EXPECT_TRUE(VecNear(c.read(t), c.expected, 1e-5f)) << c.name;
  }
}

TEST_F(TransformTweenTest, RotationsEndOnTheRequestedAngles) {
  struct Case {
    bool local;
    RotateMode mode;
    glm::vec3 end;
  };
  // A turn to 720 ends on the same orientation as no turn at all, so this test sees the end only;
  // the next one checks the way there.
  for (const Case& c : {Case{true, RotateMode::Fast, {0, 180, 0}}, Case{true, RotateMode::FastBeyond360, {0, 0, 720}},
                        Case{false, RotateMode::Fast, {0, 0, -90}}, Case{false, RotateMode::FastBeyond360, {30, 60, 0}}}) {
    // The identity, with w first. As the parent is not rotated, this resets the world rotation
    // too.
    t.SetLocalRotation(glm::quat(1, 0, 0, 0));
    if (c.local) tweens.LocalRotate(t, c.end, 0.2f, c.mode);
    else tweens.Rotate(t, c.end, 0.2f, c.mode);
    Seconds(0.2f);
    const glm::quat actual = c.local ? t.localRotation() : t.rotation();
    EXPECT_LT(DegreesBetween(actual, EulerToQuat(c.end)), 0.01f) << c.end.x << " " << c.end.y << " " << c.end.z;
  }
}

// FastBeyond360 interpolates the angle itself. Towards 720 it has turned 180 at a quarter and 360,
// seen as 0, at half; towards -360 it is at -90 and -180, seen as 270 and 180. Fast goes to the
// nearest equal orientation: 720 needs no turn, and 270 is reached by turning -90, so it passes
// -22.5 (337.5) and -45 (315).
TEST_F(TransformTweenTest, FastBeyond360TravelsTheWholeAngleWhileFastTakesTheShortWay) {
  struct Case {
    RotateMode mode;
    float endZ;
    float atQuarter, atHalf;  // z angle (degrees, 0..360) a quarter and half of the way in
  };
  for (const Case& c : {Case{RotateMode::FastBeyond360, 720, 180, 0}, Case{RotateMode::FastBeyond360, -360, 270, 180},
                        Case{RotateMode::Fast, 720, 0, 0}, Case{RotateMode::Fast, 270, 337.5f, 315}}) {
    t.SetLocalRotation(glm::quat(1, 0, 0, 0));
    tweens.LocalRotate(t, {0, 0, c.endZ}, 0.8f, c.mode).SetEase(Ease::Linear);
    Seconds(0.2f);
    EXPECT_LT(DegreesBetween(t.localRotation(), EulerToQuat({0, 0, c.atQuarter})), 0.01f) << c.endZ;
    Seconds(0.2f);
    EXPECT_LT(DegreesBetween(t.localRotation(), EulerToQuat({0, 0, c.atHalf})), 0.01f) << c.endZ;
    // Plays out the rest of the 0.8 s, so that this tween no longer writes the rotation when the
    // next case resets it.
    Seconds(0.4f);
  }
}

TEST_F(TransformTweenTest, APunchSwingsAroundTheStartAndReturnsToIt) {
  struct Case {
    float elasticity;
    float mostBehind;  // the deepest swing back past the start, as a share of the punch
  };
  for (const Case& c : {Case{0.0f, 0.0f}, Case{1.0f, 0.3f}}) {
    t.SetLocalPosition({1, 2, 3});
    const glm::vec3 punch(0, -0.1f, 0);
    tweens.PunchPosition(t, punch, 1.0f, 10, c.elasticity).SetEase(Ease::Linear);
    float ahead = 0, behind = 0;
    int crossings = 0;
    float previous = 0;
    // One frame at a time, to catch the extremes between start and end; 50 frames are the whole
    // second, so the last pass sees the finished tween.
    for (int frame = 0; frame < 50; ++frame) {
      Frames(1);
      // The offset projected on the punch, as a share of it: at y = 1.95 the offset is -0.05, the
      // dot product 0.005 over 0.01, so 0.5. Positive means in the direction of the punch.
      const float along = glm::dot(t.localPosition() - glm::vec3(1, 2, 3), punch) / glm::dot(punch, punch);
      ahead = std::max(ahead, along);
      behind = std::min(behind, along);
      // Exactly at the start counts as not ahead, so the first move out is a crossing as well.
      if ((along > 0) != (previous > 0)) ++crossings;
      previous = along;
    }
    EXPECT_GT(ahead, 0.8f) << "elasticity " << c.elasticity;
    EXPECT_LE(ahead, 1.0f);
    EXPECT_LE(behind, -c.mostBehind) << "elasticity " << c.elasticity;
    if (c.elasticity == 0.0f) {
      // behind starts at 0 and can only fall, so this holds only if no frame went back past the
      // start.
      EXPECT_GE(behind, 0.0f);
    } else {
      EXPECT_GE(crossings, 8);  // ten swings over one second
    }
    // Compared exactly: the punch must put the start value back, not a sum that has gathered
    // rounding errors.
    EXPECT_EQ(t.localPosition(), glm::vec3(1, 2, 3));
  }
}

TEST_F(TransformTweenTest, AJumpArcsToItsPowerAndLandsOnTheEnd) {
  struct Case {
    int jumps;
    std::vector<std::pair<int, float>> heights;  // (frame, y) on the way: 8·f·(1 − f) per arc
  };
  // The power is the height of every arc, however many share the time. With one jump, frame 10 of
  // 50 is f = 0.2, so 8 · 0.2 · 0.8 = 1.28. With two, an arc has 25 frames: frame 12 is f = 0.48,
  // which gives 1.9968, frame 25 is the landing between the arcs, and frame 38 mirrors frame 12.
  for (const Case& c : {Case{1, {{10, 1.28f}, {25, 2.0f}}},
                        Case{2, {{12, 1.9968f}, {25, 0.0f}, {38, 1.9968f}}}}) {
    t.SetPosition({0, 0, 0});
    tweens.Jump(t, {4, 0, 0}, 2.0f, c.jumps, 1.0f).SetEase(Ease::Linear);
    int frame = 0;
    for (auto [at, y] : c.heights) {
      // Runs only the frames since the last sample, so the samples must be listed in rising frame
      // order.
      Frames(at - frame);
      frame = at;
      EXPECT_NEAR(t.position().y, y, 1e-3f) << c.jumps << " jumps, frame " << at;
      EXPECT_NEAR(t.position().x, 4 * kStep * static_cast<float>(at), 1e-3f);
    }
    Seconds(1.0f);
    EXPECT_EQ(t.position(), glm::vec3(4, 0, 0));
  }
}

TEST_F(TransformTweenTest, ALinearPathPassesItsCornersAtConstantSpeed) {
  t.SetPosition({0, 0, 0});
  // 3 along x then 4 along y: 7 units in 1.4 s, 5 units a second.
  tweens.Path(t, {{3, 0, 0}, {3, 4, 0}}, 1.4f).SetEase(Ease::Linear);
  Seconds(0.6f);
  EXPECT_TRUE(VecNear(t.position(), {3, 0, 0}));
  // Another 2 units at the same speed. Were the time shared equally between the two segments, the
  // corner would come at 0.7 s and both checks would fail.
  Seconds(0.4f);
  EXPECT_TRUE(VecNear(t.position(), {3, 2, 0}));
  Seconds(0.4f);
  EXPECT_EQ(t.position(), glm::vec3(3, 4, 0));
}

TEST_F(TransformTweenTest, ACatmullRomPathRunsThroughEveryPointAtEvenSpeed) {
  // The key's flight to a locked screw: down to a point below the middle, up to the screw.
  const glm::vec3 from(-2, 1, 0), to(2, 1, 0);
  // This works out to (0, -1, 0).
  const glm::vec3 middle = (from + to) / 2.0f - glm::vec3(0, 2, 0);
  // The path's point list leaves the start out: a path begins wherever the transform is when it
  // starts.
  t.SetPosition(from);
  tweens.Path(t, {middle, to}, 1.0f, PathType::CatmullRom, PathMode::Full3D, 10).SetEase(Ease::Linear);
  std::vector<glm::vec3> trail{from};
  for (int frame = 0; frame < 50; ++frame) {
    Frames(1);
    trail.push_back(t.position());
  }
  float closest = 1e9f, fastest = 0, slowest = 1e9f;
  // The trail holds the start plus one point a frame, so trail[k] is the position after k frames
  // and trail[25] the one at 0.5 s. With equal frames, the distance between neighbours stands for
  // the speed.
  for (size_t k = 1; k < trail.size(); ++k) {
    closest = std::min(closest, glm::length(trail[k] - middle));
    const float step = glm::length(trail[k] - trail[k - 1]);
    fastest = std::max(fastest, step);
    slowest = std::min(slowest, step);
  }
  EXPECT_LT(closest, 0.01f);  // by symmetry the middle point is passed at 0.5 s exactly
  // Ten samples a segment keep the speed within a few percent (evenly spaced curve
  // parameters would vary it by two thirds on this path).
  EXPECT_LT(fastest / slowest, 1.1f);
  EXPECT_EQ(trail.back(), to);
  EXPECT_LT(trail[25].y, middle.y + 0.01f);
}

TEST_F(TransformTweenTest, TwoDimensionalPathModesHoldTheOtherAxis) {
  t.SetPosition({0, 0, 5});
  // Sideways2D moves in x and y only, so the 9 and -9 given for z are ignored and z stays 5.
  tweens.Path(t, {{1, 1, 9}, {2, 0, -9}}, 0.2f, PathType::CatmullRom, PathMode::Sideways2D);
  Seconds(0.1f);
  EXPECT_EQ(t.position().z, 5.0f);
  Seconds(0.1f);
  EXPECT_TRUE(VecNear(t.position(), {2, 0, 5}));
  // TopDown2D holds y instead. It starts from the first path's end, where y is 0, so the 7 is
  // ignored.
  tweens.Path(t, {{1, 7, 1}}, 0.2f, PathType::Linear, PathMode::TopDown2D);
  Seconds(0.2f);
  EXPECT_TRUE(VecNear(t.position(), {1, 0, 1}));
}

TEST_F(TransformTweenTest, StartValuesAreReadAfterTheDelay) {
  t.SetPosition({0, 0, 0});
  tweens.Move(t, {2, 0, 0}, 0.2f).SetDelay(0.2f).SetEase(Ease::Linear);
  Seconds(0.1f);
  t.SetPosition({1, 0, 0});
  // The first 0.1 s uses up the delay and the second is half the motion, from 1 to 2, which gives
  // 1.5. A start value read when the tween was made would give 1.
  Seconds(0.2f);
  EXPECT_TRUE(VecNear(t.position(), {1.5f, 0, 0}));
}

}  // namespace
