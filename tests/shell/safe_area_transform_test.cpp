// SafeAreaTransform: scales (and, off the origin, moves) an object to the safe area, from
// the pose it was created with, whenever the safe area changes.

#include <string>

#include "ShellFixture.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SafeArea.h"
#include "platform/Settings.h"
#include "shell/SafeAreaTransform.h"

namespace {

using engine::GameObject;

class SafeAreaTransformTest : public ShellTest {
 protected:
  void SetInsets(const std::string& insets) { engine.settings().Set(engine::setting::SafeAreaInsets, insets); }

  // The pose is set before the component is added, because the component takes its original pose
  // and applies the safe area on creation. The tests read both straight after this call, before
  // any frame.
  SafeAreaTransform& Make(glm::vec3 position, glm::vec3 scale) {
    GameObject& object = GameObject::Create("Panel");
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalScale(scale);
    return object.AddComponent<SafeAreaTransform>();
  }
};

TEST_F(SafeAreaTransformTest, AppliesTheSafeAreaFromTheOriginalPose) {
  struct Case {
    const char* name;
    glm::ivec2 screen;
    const char* insets;  // left, top, right, bottom
    glm::vec3 position, scale;
    glm::vec3 expectedPosition, expectedScale;
  };
  const float tall = 2200.0f / 2400.0f;
  // The scale factor is the smaller of the safe width and height ratios: with a 200 pixel notch on
  // 2400, width gives 1 and height 2200 / 2400, so all axes take 0.917. In the last case x is 100
  // x (0.5 + 108 / 1080) = 60, y is 200 x (0.5 + 192 / 1920) = 120, and z is the original 3 x 2 =
  // 6.
  const Case cases[] = {
      {"full screen, centred", {1080, 1920}, "", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}},
      {"notch, centred", {1080, 2400}, "0,200,0,0", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {tall, tall, tall}},
      {"notch and bar, centred", {1080, 2400}, "0,100,0,100", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {tall, tall, tall}},
      {"full screen, off centre", {1080, 1920}, "", {100, 200, 3}, {2, 2, 2}, {50, 100, 6}, {2, 2, 2}},
      {"insets, off centre", {1080, 1920}, "108,0,0,192", {100, 200, 3}, {2, 2, 2}, {60, 120, 6}, {1.8f, 1.8f, 1.8f}},
  };
  for (const Case& c : cases) {
    // Screen and insets must be in place before Make, since the first expectations are checked
    // without running a frame.
    SetScreen(c.screen);
    SetInsets(c.insets);
    SafeAreaTransform& area = Make(c.position, c.scale);
    engine::Transform& t = area.transform();
    EXPECT_TRUE(VecNear(t.localPosition(), c.expectedPosition)) << c.name;
    EXPECT_TRUE(VecNear(t.localScale(), c.expectedScale, 1e-5f)) << c.name;
    EXPECT_TRUE(VecNear(area.originalLocalPosition, c.position)) << c.name;
    EXPECT_TRUE(VecNear(area.originalLocalScale, c.scale)) << c.name;
    EXPECT_EQ(area.objTransform, &t) << c.name;
    Frames(2);
    EXPECT_TRUE(VecNear(t.localScale(), c.expectedScale, 1e-5f)) << c.name << ": the same area applies the same";
    engine::Destroy(&area.gameObject());
    Frames(1);
  }
}

TEST_F(SafeAreaTransformTest, DoesNothingWhileTheSafeAreaStaysAndReappliesFromTheOriginalsWhenItChanges) {
  SetScreen({1080, 2400});
  SetInsets("0,200,0,0");
  SafeAreaTransform& area = Make({100, 200, 3}, {2, 2, 2});
  engine::Transform& t = area.transform();
  // The rectangle is a corner and a size with y counted from the bottom, so a notch at the top
  // shortens the height to 2200 and leaves the corner at 0.
  EXPECT_EQ(area.lastSafeArea, (engine::Rect{{0, 0}, {1080, 2200}}));

  // Something else moves the object: an unchanged safe area leaves it be.
  t.SetLocalScale({5, 5, 5});
  t.SetLocalPosition({7, 8, 9});
  Frames(3);
  EXPECT_TRUE(VecNear(t.localScale(), {5, 5, 5}));
  EXPECT_TRUE(VecNear(t.localPosition(), {7, 8, 9}));

  // The device turns: the notch is now on the left.
  SetScreen({2400, 1080});
  SetInsets("200,0,0,0");
  Frames(1);
  // Now the width is the tighter side, (2400 - 200) / 2400. Working from the original scale of 2
  // gives about 1.83, whereas working from the 5 set above would give about 4.58.
  const float s = 2200.0f / 2400.0f;
  EXPECT_TRUE(VecNear(t.localScale(), {2 * s, 2 * s, 2 * s}, 1e-5f)) << "scaled from the original, not compounded";
  EXPECT_TRUE(VecNear(t.localPosition(), {100 * (0.5f + 200.0f / 2400.0f), 200 * 0.5f, 6}));
  EXPECT_EQ(area.lastSafeArea, (engine::Rect{{200, 0}, {2200, 1080}}));
}

}  // namespace
