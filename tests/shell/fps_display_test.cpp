// FPSDisplay: a smoothed, real-time frame rate in red in the bottom-right corner.

#include <string>

#include "ShellFixture.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/FPSDisplay.h"

namespace {

using engine::GameObject;

// The input and UI modules are declared before the component, so both are registered by the time
// it is added.
class FPSDisplayTest : public ShellTest {
 protected:
  engine::Input& input = engine.AddModule(std::make_unique<engine::Input>());
  engine::UiSystem& ui = engine.AddModule(std::make_unique<engine::UiSystem>());
  FPSDisplay& fps = GameObject::Create("FPS").AddComponent<FPSDisplay>();
};

// FormatRate is static, so this test needs no engine and no fixture.
TEST(FPSDisplayFormat, RoundsToAWholeRateWithHalvesAwayFromZero) {
  EXPECT_EQ(FPSDisplay::FormatRate(59.5f), "60 FPS");
  EXPECT_EQ(FPSDisplay::FormatRate(59.49f), "59 FPS");
  EXPECT_EQ(FPSDisplay::FormatRate(0.4f), "0 FPS");
  EXPECT_EQ(FPSDisplay::FormatRate(500.0f), "500 FPS");
}

TEST_F(FPSDisplayTest, SmoothsTheUnscaledFrameTime) {
  // deltaTime after n frames of 0.02 s: 0.02 (1 - 0.9^n), whatever the time scale.
  engine::Time::SetTimeScale(0.0f);
  // The label exists before the first frame; the test stops here if not, because the lines below
  // dereference it.
  ASSERT_NE(fps.label(), nullptr);
  Frames(1);
  // Each frame moves a tenth of the way to 0.02: 0 + 0.1 * 0.02 = 0.002, shown as 1 / 0.002 = 500.
  // The next gives 0.002 + 0.1 * 0.018 = 0.0038, shown as 263.
  EXPECT_NEAR(fps.deltaTime, 0.002f, 1e-7f);
  EXPECT_EQ(fps.label()->text(), "500 FPS");
  Frames(1);
  EXPECT_NEAR(fps.deltaTime, 0.0038f, 1e-7f);
  EXPECT_EQ(fps.label()->text(), "263 FPS");
  // After 202 frames 0.9^202 is below 1e-9, so the value has settled at 0.02.
  Frames(200);
  EXPECT_EQ(fps.label()->text(), "50 FPS");
}

TEST_F(FPSDisplayTest, DrawsRedAt24PixelsInTheBottomRightCornerOfAnyScreen) {
  // One component serves both sizes, so its label has to follow a screen change.
  for (glm::ivec2 screen : {glm::ivec2{1080, 1920}, glm::ivec2{720, 1280}}) {
    SetScreen(screen);
    Frames(1);
    engine::Text& label = *fps.label();
    EXPECT_EQ(label.fontSize(), 24);
    EXPECT_EQ(label.color, (engine::Color{1, 0, 0, 1}));
    // Screen pixels x = W - 100, y = H - 50 from the top left, 100 x 50: the corner.
    const auto corners = label.rectTransform()->WorldCorners();
    // World corners count y from the bottom: on 1080 x 1920 the label spans (980, 0) to (1080,
    // 50).
    const glm::vec2 size(screen);
    EXPECT_TRUE(VecNear(corners[0], {size.x - 100.0f, 0.0f, 0.0f})) << screen.x;
    EXPECT_TRUE(VecNear(corners[2], {size.x, 50.0f, 0.0f})) << screen.x;
  }
}

TEST_F(FPSDisplayTest, TheCounterShowsWhileEnabledAndGoesWithTheComponent) {
  Frames(1);
  // A Ref can still be tested after its target is destroyed, which the last check relies on.
  engine::Ref<engine::Text> label = fps.label();
  EXPECT_TRUE(label->gameObject().activeInHierarchy());
  fps.SetEnabled(false);
  EXPECT_FALSE(label->gameObject().activeInHierarchy());
  fps.SetEnabled(true);
  EXPECT_TRUE(label->gameObject().activeInHierarchy());
  engine::Destroy(&fps.gameObject());
  Frames(1);
  EXPECT_FALSE(label);
}

}  // namespace
