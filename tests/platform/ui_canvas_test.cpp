// The canvas scales with the screen's shorter side from the 1080x1920 reference; layout
// and presses follow on any screen.

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Text.h"

namespace {

using engine::RectDef;

// A screen, the match setting, and the scale and canvas size expected from them; the canvas size
// is the pixels divided by the scale. For 1080x2400, match 0 gives 1080 / 1080 = 1 and a canvas of
// 1080x2400, while match 1 gives 2400 / 1920 = 1.25 and 864x1920.
struct ScreenCase {
  glm::ivec2 pixels;
  float match;
  float scale;
  glm::vec2 canvasSize;
};

// The plain TEST_F cases below share this fixture but must not call GetParam, which has a value
// only inside a TEST_P.
class CanvasScaleTest : public UiTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CanvasScaleTest, ScalesFromTheReference) {
  const ScreenCase& c = GetParam();
  render.SetScreen({c.pixels / 2, c.pixels});
  canvas.matchWidthOrHeight = c.match;
  engine::Image& corner =
      engine::CreateImage("Corner", canvas.transform(), RectDef::At(engine::anchor::TopRight, {-20, -20}, {100, 100}),
                          engine::Color::White());
  // Applies the new screen and match at once, without running a frame; the sizes and hits below
  // are read from this layout.
  ui.LayoutNow();
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), c.scale);
  EXPECT_NEAR(canvas.gameObject().GetComponent<engine::RectTransform>()->rect().width(), c.canvasSize.x, 1e-3f);
  EXPECT_NEAR(canvas.gameObject().GetComponent<engine::RectTransform>()->rect().height(), c.canvasSize.y, 1e-3f);
  // The top-right widget keeps its place at the screen's corner, scaled.
  const glm::vec2 inside(static_cast<float>(c.pixels.x) - 70.0f * c.scale, 70.0f * c.scale);
  // The square lies between 20 and 120 units from the top and right edges, so 70 units in is its
  // centre and 10 units from the right is still margin. Pixel rows count down from the top: at
  // scale 0.5 on a 540 wide screen the centre is (505, 35).
  EXPECT_EQ(ui.Raycast(inside), &corner);
  EXPECT_EQ(ui.Raycast({static_cast<float>(c.pixels.x) - 10.0f * c.scale, 70.0f * c.scale}), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaleTest,
                         ::testing::Values(ScreenCase{{1080, 1920}, 0.0f, 1.0f, {1080, 1920}},
                                           ScreenCase{{540, 960}, 0.0f, 0.5f, {1080, 1920}},
                                           ScreenCase{{1080, 2400}, 0.0f, 1.0f, {1080, 2400}},
                                           ScreenCase{{1440, 3200}, 0.0f, 4.0f / 3.0f, {1080, 2400}},
                                           ScreenCase{{1080, 2400}, 1.0f, 1.25f, {864, 1920}},
                                           // Landscape: the height is the shorter side.
                                           ScreenCase{{1600, 900}, 0.0f, 900.0f / 1080.0f, {1920, 1080}},
                                           ScreenCase{{2560, 1440}, 0.0f, 1440.0f / 1080.0f, {1920, 1080}}),
                         [](const ::testing::TestParamInfo<ScreenCase>& tp) {
                           // Test names may hold only letters, digits and underscores and must be
                           // unique, so the index is used and not the size.
                           return "Screen" + std::to_string(tp.index);
                         });

TEST_F(CanvasScaleTest, TextIsSetInScreenPixels) {
  engine::TextDef def{"Level 12", 60};
  engine::Text& label =
      engine::CreateText("Label", canvas.transform(), RectDef::At(engine::anchor::Center, {0, 0}, {600, 120}), def);
  EXPECT_EQ(label.CurrentLayout().pixelSize, 60);
  render.SetScreen({{270, 480}, {540, 960}});
  // No layout call comes between: the text itself follows the new scale of 540 / 1080, and 60
  // units become 30 pixels.
  EXPECT_EQ(label.CurrentLayout().pixelSize, 30);
  EXPECT_EQ(label.resolvedFontSize(), 60) << "the size stays in canvas units";
}

TEST_F(CanvasScaleTest, LaterSortingOrderDrawsOnTopAndIsHitFirst) {
  engine::Canvas& popup = engine::CreateCanvas("Popup", 10);
  engine::Image& dim = engine::CreateImage("Dim", popup.transform(), RectDef::Fill(), engine::Color::Black());
  // Created after the popup's image but on the main canvas, so the order of creation alone would
  // put it on top.
  engine::Image& button = Square("Button", {0, 0}, 200);
  ui.LayoutNow();
  EXPECT_EQ(ui.Raycast({540, 960}), &dim);
  ASSERT_FALSE(ui.items().empty());
  // The items are kept in drawing order, so the last one is the topmost.
  EXPECT_EQ(ui.items().back().graphic, &dim);
  // The changed order is picked up by the next layout.
  popup.sortingOrder = -1;
  ui.LayoutNow();
  EXPECT_EQ(ui.Raycast({540, 960}), &button);
}

}  // namespace
