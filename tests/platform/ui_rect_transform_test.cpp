// Rect layout: anchors, pivot, anchored position and size delta inside a parent rect,
// written into the local position so that transforms and tweens act on widgets.

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiTweens.h"

namespace {

using engine::Rect;
using engine::RectDef;
using engine::RectTransform;

// A 400x200 parent, pivot in the middle, at the canvas centre: its rect is
// (-200, -100) to (200, 100).
class RectTransformTest : public UiTest {
 protected:
  RectTransform& parent =
      engine::CreateWidget("Parent", canvas.transform(), RectDef::At({0.5f, 0.5f}, {0, 0}, {400, 200}));
};

// One layout and its expected result. `localPosition` is the child's pivot point measured from the
// parent's pivot, while `rect` is measured from the child's own pivot, so its min depends on size
// and pivot only.
struct LayoutCase {
  const char* what;
  RectDef def;
  glm::vec2 localPosition;
  Rect rect;
};

class RectLayoutTest : public RectTransformTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayoutTest, PlacesTheRectInItsParent) {
  const LayoutCase& c = GetParam();
  RectTransform& child = engine::CreateWidget("Child", parent.transform(), c.def);
  // Runs the layout at once, without a frame, so the local position and rect can be read straight
  // away.
  ui.LayoutNow();
  EXPECT_EQ(glm::vec2(child.transform().localPosition()), c.localPosition) << c.what;
  EXPECT_EQ(child.rect().min, c.rect.min) << c.what;
  EXPECT_EQ(child.rect().size, c.rect.size) << c.what;
  EXPECT_EQ(child.anchoredPosition(), c.def.position) << c.what;
}

// The size is the anchor span plus the size delta, and the position is an offset from the pivot's
// place within that span. For the top-left case the anchor is (-200, 100), and adding (10, -20)
// gives (-190, 80). For the spread anchors the span runs from (-100, -100) to (100, 0), so a zero
// delta gives 200x100. Pivot (1, 0) refers to (100, -100), and adding (5, 5) gives (105, -95).
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayoutTest,
    ::testing::Values(
        LayoutCase{"centred point",
                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}},
                   {0, 0},
                   {{-50, -25}, {100, 50}}},
        LayoutCase{"top-left corner, pivot on it",
                   {{0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}},
                   {-190, 80},
                   {{0, -50}, {100, 50}}},
        LayoutCase{"stretched with insets",
                   {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}},
                   {0, 0},
                   {{-190, -80}, {380, 160}}},
        LayoutCase{"top band", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-40, 60}}, {0, 90}, {{-180, -60}, {360, 60}}},
        LayoutCase{"spread anchors, corner pivot",
                   {{0.25f, 0}, {0.75f, 0.5f}, {1, 0}, {5, 5}, {0, 0}},
                   {105, -95},
                   {{-200, 0}, {200, 100}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& tp) { return "Case" + std::to_string(tp.index); });

TEST_F(RectTransformTest, ParentResizeKeepsTheAnchoredPosition) {
  RectTransform& corner =
      engine::CreateWidget("Corner", parent.transform(), {{0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}});
  RectTransform& band = engine::CreateWidget("Band", parent.transform(), RectDef::TopBand(10, 60, 20));
  ui.LayoutNow();
  // The parent now reaches from (-300, -200) to (300, 200). The corner moves with its anchor to
  // (-300 + 10, 200 - 20) = (-290, 180). The band is 600 - 2 * 20 = 560 wide and its top sits at
  // 200 - 10 = 190.
  parent.SetSizeDelta({600, 400});
  ui.LayoutNow();
  EXPECT_EQ(glm::vec2(corner.transform().localPosition()), glm::vec2(-290, 180));
  EXPECT_EQ(corner.anchoredPosition(), glm::vec2(10, -20));
  EXPECT_EQ(band.rect().size, glm::vec2(560, 60));
  EXPECT_EQ(glm::vec2(band.transform().localPosition()), glm::vec2(0, 190));
}

TEST_F(RectTransformTest, ChangingThePivotKeepsThePivotPoint) {
  RectTransform& icon = engine::CreateWidget("Icon", parent.transform(), RectDef::At({0.5f, 0.5f}, {0, 0}, {80, 80}));
  // The pivot stays where it is and the rect moves around it: min y goes from -40 to 0. The new
  // rect is read without a layout call in between.
  icon.SetPivot({0.5f, 0.0f});
  EXPECT_EQ(icon.rect().min, glm::vec2(-40, 0)) << "the icon now rises from its bottom edge";
  EXPECT_EQ(glm::vec2(icon.transform().localPosition()), glm::vec2(0, 0));
}

TEST_F(RectTransformTest, ReparentingKeepsTheLocalPosition) {
  RectTransform& other =
      engine::CreateWidget("Other", canvas.transform(), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 300}});
  RectTransform& child = engine::CreateWidget("Child", parent.transform(), {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50}});
  ui.LayoutNow();
  const glm::vec3 world = child.transform().position();
  // Passing true keeps the world position, so the local position has to change to suit the new
  // parent. The layout that follows must derive the anchored position from it and not move the
  // child back.
  child.transform().SetParent(&other.transform(), true);
  ui.LayoutNow();
  EXPECT_EQ(child.transform().position(), world) << "kept where it was on screen";
  // The anchor reference is now the other rect's top-right corner, (300, 300) from its
  // bottom-left pivot.
  EXPECT_EQ(child.anchoredPosition(), glm::vec2(child.transform().localPosition()) - glm::vec2(300, 300));
}

TEST_F(RectTransformTest, WorldCornersAreScreenPixelsFromTheBottomLeft) {
  RectTransform& box = engine::CreateWidget("Box", parent.transform(), RectDef::At({0.5f, 0.5f}, {0, 0}, {100, 50}));
  const auto corners = box.WorldCorners();
  // Corner 0 is the bottom-left and corner 2 the top-right. The box is centred on (540, 960), so
  // they lie 50 across and 25 up or down from there. The miss at y 930 is 5 pixels below the
  // bottom edge at 935.
  EXPECT_EQ(glm::vec2(corners[0]), glm::vec2(490, 935));
  EXPECT_EQ(glm::vec2(corners[2]), glm::vec2(590, 985));
  EXPECT_TRUE(box.ContainsScreenPoint({540, 960}));
  EXPECT_FALSE(box.ContainsScreenPoint({540, 930}));
}

TEST_F(RectTransformTest, TransformScaleAndRotationMoveTheRectAndItsHitArea) {
  engine::Image& box = Square("Box", {0, 0}, 100);
  // Doubling the scale takes the half width from 50 to 100, so a point 90 from the centre hits
  // only because the raycast respects the scale.
  box.transform().SetLocalScale(glm::vec3(2.0f));
  EXPECT_EQ(ui.Raycast({540 + 90, 960}), &box) << "scaled to 200 wide";
  box.transform().SetLocalScale(glm::vec3(1.0f));
  // Turned by 45 degrees, the square reaches about 70.7 along the x axis, so 65 is a hit. The
  // point (45, 45) would lie inside the unturned square, but it is about 63.6 from the centre,
  // towards a side that is only 50 away.
  box.transform().SetLocalEulerAngles({0, 0, 45});
  ui.LayoutNow();
  EXPECT_EQ(ui.Raycast({540 + 65, 960}), &box) << "the turned square reaches further along its diagonal";
  EXPECT_EQ(ui.Raycast({540 + 45, 960 + 45}), nullptr);
}

TEST_F(RectTransformTest, TweensMoveTheAnchoredPositionAndDieWithTheTransformsTweens) {
  RectTransform& page = engine::CreateWidget("Page", parent.transform(), RectDef::Fill());
  engine::TweenAnchoredPosition(page, {-1080, 0}, 0.5f);
  engine::TweenPivot(page, {0.5f, 0.0f}, 0.5f);
  Frames(25);
  EXPECT_EQ(page.anchoredPosition(), glm::vec2(-1080, 0));
  EXPECT_EQ(page.pivot(), glm::vec2(0.5f, 0.0f));

  // The two earlier tweens have finished by now, so this is the only one left for Kill to count.
  // It is stopped partway, and the size copied afterwards must not change in later frames.
  engine::TweenSizeDelta(page, {100, 100}, 0.5f);
  Frames(5);
  EXPECT_EQ(engine.tweens().Kill(page.transform()), 1) << "rect tweens count as the transform's";
  const glm::vec2 size = page.sizeDelta();
  Frames(5);
  EXPECT_EQ(page.sizeDelta(), size);
}

}  // namespace
