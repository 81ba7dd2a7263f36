// A slider follows presses and drags along its track and shows its value with its fill
// and handle.

#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTweens.h"

namespace {

using engine::RectDef;

// A 400x40 slider centred on the canvas: its track runs from x -200 to 200.
class SliderTest : public UiTest {
 protected:
  SliderTest() {
    parts.slider.onValueChanged.AddListener([this](float v) { heard.push_back(v); });
  }

  engine::SliderParts parts =
      engine::CreateSlider("Volume", canvas.transform(), RectDef::At(engine::anchor::Center, {0, 0}, {400, 40}),
                           engine::Color::White(), engine::Color::White(), engine::Color::White());
  std::vector<float> heard;
};

TEST_F(SliderTest, PressSetsTheValueWhereTheTrackWasHit) {
  Tap(Screen({100, 0}));
  EXPECT_NEAR(parts.slider.value(), 0.75f, 1e-4f);
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_NEAR(parts.fill.rectTransform()->anchorMax().x, 0.75f, 1e-4f);
  EXPECT_NEAR(parts.handle.rectTransform()->anchorMin().x, 0.75f, 1e-4f);
}

TEST_F(SliderTest, DragFollowsTheFingerAndClampsAtTheEnds) {
  Drag(Screen({-100, 0}), Screen({900, 0}), 5);
  EXPECT_EQ(parts.slider.value(), 1.0f);
  EXPECT_NEAR(heard.front(), 0.25f, 1e-4f);
}

TEST_F(SliderTest, WholeNumbersAndRangeRoundTheValue) {
  parts.slider.wholeNumbers = true;
  parts.slider.SetRange(0.0f, 10.0f);
  Tap(Screen({13, 0}));
  EXPECT_EQ(parts.slider.value(), 5.0f);
}

TEST_F(SliderTest, TweenMovesTheValueAndNotifiesEachStep) {
  engine::TweenSliderValue(parts.slider, 1.0f, 0.2f);
  Frames(10);
  EXPECT_EQ(parts.slider.value(), 1.0f);
  EXPECT_GT(heard.size(), 5u);
  parts.slider.SetValueWithoutNotify(0.0f);
  EXPECT_EQ(heard.back(), 1.0f);
}

}  // namespace
