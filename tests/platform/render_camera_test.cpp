// The orthographic camera: world <-> screen pixels, viewport from the screen, main().

#include "RenderFixture.h"

namespace {

using engine::Camera;
using engine::ScreenMetrics;

class RenderCameraTest : public RenderTest {};

// The tolerance is absolute and applies to each component, so the same default serves world units
// and screen pixels.
void ExpectNear(glm::vec2 a, glm::vec2 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
}

TEST_F(RenderCameraTest, WorldScreenRoundTripAtTwoScreenSizes) {
  const ScreenMetrics screens[] = {{{540, 960}, {1080, 1920}}, {{800, 600}, {800, 600}}};
  const glm::vec3 points[] = {{0, 0, 0}, {1.25f, -3.5f, 0}, {-7.0f, 4.0f, 0}, {0.001f, 100.0f, 0}};
  Camera& camera = MakeCamera(5.0f, {1.5f, -2.0f, -10.0f});
  // The roll and the off-centre position make the round trip depend on both being undone: a turn
  // applied in only one direction would move every point except the one at the camera's centre.
  camera.transform().SetEulerAngles({0, 0, 30.0f});
  for (const ScreenMetrics& screen : screens) {
    render.SetScreen(screen);
    for (const glm::vec3& p : points) {
      const glm::vec2 s = camera.WorldToScreenPoint(p);
      // A screen point carries no depth, so the world z has to be handed back in.
      const glm::vec3 back = camera.ScreenToWorldPoint(s, p.z);
      EXPECT_NEAR(back.x, p.x, 1e-3f) << screen.pixels.x << "x" << screen.pixels.y;
      EXPECT_NEAR(back.y, p.y, 1e-3f) << screen.pixels.x << "x" << screen.pixels.y;
    }
  }
}

TEST_F(RenderCameraTest, ScreenIsPixelsFromTopLeftWithYDown) {
  render.SetScreen({{540, 960}, {1080, 1920}});
  Camera& camera = MakeCamera(5.0f, {2.0f, 1.0f, -10.0f});
  // The view is twice the orthographic size high, 10 units, so 1920 pixels give 192 per unit. The
  // aspect is 1080 / 1920 = 0.5625, which makes the view 5.625 units wide.
  EXPECT_FLOAT_EQ(camera.pixelsPerUnit(), 192.0f);
  EXPECT_FLOAT_EQ(camera.aspect(), 0.5625f);
  ExpectNear(camera.viewSize(), {5.625f, 10.0f});
  ExpectNear(camera.WorldToScreenPoint({2.0f, 1.0f, 0}), {540.0f, 960.0f});
  // Half the view width, 2.8125, to the left of the camera and 5 units above it is the top-left
  // corner, pixel (0, 0).
  ExpectNear(camera.WorldToScreenPoint({2.0f - 2.8125f, 6.0f, 0}), {0.0f, 0.0f});
  ExpectNear(camera.WorldToScreenPoint({3.0f, 0.0f, 0}), {540.0f + 192.0f, 960.0f + 192.0f});
}

TEST_F(RenderCameraTest, RotatedCameraTurnsTheViewTheOtherWay) {
  render.SetScreen({{100, 100}, {100, 100}});
  Camera& camera = MakeCamera(5.0f);  // 10 pixels per unit
  camera.transform().SetEulerAngles({0, 0, 90.0f});
  // Turned a quarter left, the camera's up is world -x: that is the top of the screen.
  ExpectNear(camera.WorldToScreenPoint({-1.0f, 0, 0}), {50.0f, 40.0f});
  // World +y is this camera's right, so one unit lands 10 pixels to the right of the centre (50,
  // 50).
  ExpectNear(camera.WorldToScreenPoint({0, 1.0f, 0}), {60.0f, 50.0f});
}

TEST_F(RenderCameraTest, MainPrefersTheTaggedLiveCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& first = MakeCamera(5.0f, glm::vec3(0), "Untagged");
  EXPECT_EQ(Camera::main(), &first);
  Camera& tagged = MakeCamera(5.0f, glm::vec3(0), "MainCamera");
  EXPECT_EQ(Camera::main(), &tagged);
  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &first);
  engine::Destroy(&first.gameObject());
  // Destroy is completed within a frame, so one has to run before main() is asked again.
  engine.Frame(0.02f);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderCameraTest, RefusesANonPositiveSize) {
  Camera& camera = MakeCamera(4.0f);
  // Pixels per unit divide by this size, so zero and negative values are ignored and the earlier 4
  // stays.
  camera.SetOrthographicSize(0.0f);
  camera.SetOrthographicSize(-2.0f);
  EXPECT_FLOAT_EQ(camera.orthographicSize(), 4.0f);
}

}  // namespace
