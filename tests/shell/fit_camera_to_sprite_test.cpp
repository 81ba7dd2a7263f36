// FitCameraToSprite: the background sprite fills the screen; the margin moves the camera
// only on screens wider than the narrow threshold; a pivot keeps its place on screen.

#include "ShellFixture.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "shell/FitCameraToSprite.h"

namespace {

using engine::GameObject;

// 1080 x 1920 pixels at 100 per unit: 10.8 x 19.2 world units.
engine::SpritePtr Background() {
  return engine::Sprite::FromSvg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1920"/>)",
                                 "background");
}

// Members are built in declaration order, so the camera and the sprite renderer are already on the
// object when FitCameraToSprite is added. The constructor body then places the camera before any
// frame has run.
class FitCameraTest : public ShellTest {
 protected:
  FitCameraTest() {
    cameraObject.transform().SetPosition(kStart);
    // The y of 9 is far from any aspect used here, so the table test notices if the fit leaves it
    // unwritten.
    fit.margin_ = {0.5f, 9.0f, -1.0f};
  }

  static constexpr glm::vec3 kStart{1.0f, 2.0f, -10.0f};
  GameObject& cameraObject = GameObject::Create("Main Camera");
  engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
  engine::SpriteRenderer& background = cameraObject.AddComponent<engine::SpriteRenderer>(Background());
  FitCameraToSprite& fit = cameraObject.AddComponent<FitCameraToSprite>();
};

TEST_F(FitCameraTest, SizesTheCameraAndAppliesTheMarginOnlyAboveTheThreshold) {
  struct Case {
    glm::ivec2 screen;
    float aspect;
    bool moved;
    float size;
  };
  // The size is the larger of the sprite's height and its width divided by the aspect, over 4.2.
  // At 0.45 the width asks for 10.8 / 0.45 = 24, more than 19.2; at 0.75 it asks for only 14.4, so
  // the height decides.
  const Case cases[] = {
      {{1080, 2700}, 0.4f, false, 27.0f / 4.2f},   // exactly narrow: no offset
      {{1080, 2400}, 0.45f, true, 24.0f / 4.2f},   // the width limits
      {{1080, 1920}, 0.5625f, true, 19.2f / 4.2f}, // both sides fit exactly
      {{1440, 1920}, 0.75f, true, 19.2f / 4.2f},   // the height limits
  };
  for (const Case& c : cases) {
    SetScreen(c.screen);
    // The margin goes on once per component, so each case needs a new camera rather than the
    // fixture's.
    GameObject& object = GameObject::Create("Camera");
    object.transform().SetPosition(kStart);
    object.AddComponent<engine::Camera>();
    object.AddComponent<engine::SpriteRenderer>(Background());
    FitCameraToSprite& f = object.AddComponent<FitCameraToSprite>();
    f.margin_ = {0.5f, 9.0f, -1.0f};
    Frames(1);
    // The aspect replaces the margin's y even in the narrow case, where the camera stays put.
    EXPECT_FLOAT_EQ(f.margin_.y, c.aspect) << c.aspect;
    // At 0.45 the camera goes from (1, 2, -10) to (1.5, 2.45, -11).
    const glm::vec3 expected = c.moved ? kStart + glm::vec3(0.5f, c.aspect, -1.0f) : kStart;
    EXPECT_TRUE(VecNear(object.transform().position(), expected, 1e-5f)) << c.aspect;
    EXPECT_NEAR(object.GetComponent<engine::Camera>()->orthographicSize(), c.size, 1e-5f) << c.aspect;
    Frames(2);
    EXPECT_TRUE(VecNear(object.transform().position(), expected, 1e-5f)) << c.aspect << ": the margin goes on once";
    engine::Destroy(&object);
    Frames(1);
  }
}

TEST_F(FitCameraTest, RefitsEveryFrameToTheScreenOfThatFrame) {
  SetScreen({1080, 2400});
  Frames(1);
  EXPECT_NEAR(camera.orthographicSize(), 24.0f / 4.2f, 1e-5f);
  // The same component has to shrink the size again, from about 5.71 to 4.57.
  SetScreen({1440, 1920});
  Frames(1);
  EXPECT_NEAR(camera.orthographicSize(), 19.2f / 4.2f, 1e-5f);
}

TEST_F(FitCameraTest, APivotKeepsItsPlaceOnScreenWhileTheCameraZooms) {
  SetScreen({1080, 2700});  // narrow: the margin leaves the camera where it is
  GameObject& pivot = GameObject::Create("Pivot");
  pivot.transform().SetPosition({3.0f, -4.0f, 0.0f});
  fit.Pivot = &pivot;
  // Taken before the first fit, while the camera still has its initial size and position.
  const glm::vec2 before = camera.WorldToScreenPoint(pivot.transform().position());
  Frames(1);
  // Without a zoom the pivot would keep its place trivially, so the new size is required first.
  ASSERT_NEAR(camera.orthographicSize(), 27.0f / 4.2f, 1e-5f);
  const glm::vec2 after = camera.WorldToScreenPoint(pivot.transform().position());
  EXPECT_NEAR(after.x, before.x, 1e-3f);
  EXPECT_NEAR(after.y, before.y, 1e-3f);
  EXPECT_FALSE(VecNear(cameraObject.transform().position(), kStart)) << "the camera moved to hold the pivot";
  const glm::vec3 settled = cameraObject.transform().position();
  Frames(3);
  EXPECT_TRUE(VecNear(cameraObject.transform().position(), settled, 1e-5f)) << "no zoom, no move";
}

TEST_F(FitCameraTest, ASpriteRendererSetInTheSceneWinsOverTheOwnOne) {
  GameObject& other = GameObject::Create("Wide Background");
  auto& wide = other.AddComponent<engine::SpriteRenderer>(engine::Sprite::FromSvg(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="4200" height="840"/>)", "wide"));
  fit.spriteRenderer = &wide;
  SetScreen({1080, 1920});
  Frames(1);
  // The sprite is 42 x 8.4 units, so the width decides: 42 / 0.5625 is about 74.7, giving a size
  // near 17.8. The camera's own background would give about 4.57.
  EXPECT_NEAR(camera.orthographicSize(), (42.0f / 0.5625f) / 4.2f, 1e-4f);
}

}  // namespace
