// Rotate: 100 degrees per second of game time about the vertical axis, from the angles
// the object started with.

#include "ShellFixture.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "shell/Rotate.h"

namespace {

using engine::GameObject;

using RotateTest = ShellTest;

TEST_F(RotateTest, TurnsAboutYAtOneHundredDegreesPerSecondOfGameTime) {
  struct Case {
    float timeScale;
    int frames;
    float degrees;
  };
  // Degrees are frames x 0.02 s x time scale x 100, so 25 frames at half speed give 25 x 0.02 x
  // 0.5 x 100 = 25. The 200 degree case shows that the angle is not wrapped at 180.
  for (const Case& c : {Case{1.0f, 25, 50.0f}, Case{1.0f, 100, 200.0f}, Case{0.5f, 25, 25.0f}, Case{0.0f, 25, 0.0f}}) {
    engine::Time::SetTimeScale(c.timeScale);
    GameObject& object = GameObject::Create("Gear");
    object.transform().SetEulerAngles({0.0f, 0.0f, 30.0f});
    Rotate& rotate = object.AddComponent<Rotate>();
    Frames(c.frames);
    EXPECT_NEAR(rotate.angle.y, c.degrees, 1e-3f) << c.timeScale << " x " << c.frames;
    EXPECT_NEAR(rotate.angle.z, 30.0f, 1e-3f);
    // Compared as rotations, because different Euler triples can describe the same orientation.
    EXPECT_LT(DegreesBetween(object.transform().rotation(), engine::EulerToQuat({0.0f, c.degrees, 30.0f})), 0.01f);
    engine::Destroy(&object);
    Frames(1);
  }
}

}  // namespace
