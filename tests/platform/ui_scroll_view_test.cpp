// A scroll view drags, springs back at its ends and reports its normalised position.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/VerticalLayout.h"

namespace {

using engine::RectDef;

// A 600x800 list of twenty 100-unit rows with 20 units between them: 2380 units of
// content, 1580 of them out of view.
class ScrollViewTest : public UiTest {
 protected:
  ScrollViewTest() {
    list.layout.padding = {};
    for (int i = 0; i < 20; ++i) {
      auto row = engine::CreateButton("Row " + std::to_string(i), list.content.transform(),
                                      RectDef::At(engine::anchor::Top, {0, 0}, {0, 100}), engine::Color::White());
      row.button.onClick.AddListener([this, i] { clickedRows.push_back(i); });
    }
    list.layout.spacing = 20.0f;
    list.scrollView.onValueChanged.AddListener([this](glm::vec2 p) { reported.push_back(p.y); });
    Frames(1);
  }

  engine::ScrollViewParts list =
      engine::CreateScrollView("List", canvas.transform(), RectDef::At(engine::anchor::Center, {0, 0}, {600, 816}),
                               engine::Color::White(), 20.0f, 0.0f);
  std::vector<float> reported;
  std::vector<int> clickedRows;
};

TEST_F(ScrollViewTest, StartsAtTheTop) {
  EXPECT_FLOAT_EQ(list.content.rect().height(), 2380.0f);
  EXPECT_FLOAT_EQ(list.scrollView.verticalNormalizedPosition(), 1.0f);
  EXPECT_TRUE(reported.empty());
}

TEST_F(ScrollViewTest, FlickPastTheBottomSettlesAtZeroAndReportsIt) {
  // Drag the content up by far more than it can go, then let it spring back.
  Drag(Screen({0, -300}), Screen({0, 300}), 4);
  Drag(Screen({0, -300}), Screen({0, 300}), 4);
  Drag(Screen({0, -300}), Screen({0, 300}), 4);
  Drag(Screen({0, -300}), Screen({0, 300}), 4);
  EXPECT_LT(list.scrollView.verticalNormalizedPosition(), 0.0f) << "pulled past the bottom end";
  Frames(200);
  EXPECT_EQ(list.scrollView.verticalNormalizedPosition(), 0.0f);
  ASSERT_FALSE(reported.empty());
  EXPECT_EQ(reported.back(), 0.0f);
  EXPECT_EQ(list.scrollView.velocity(), glm::vec2(0.0f));
}

TEST_F(ScrollViewTest, DragMovesTheContentWithTheFinger) {
  Drag(Screen({0, -100}), Screen({0, 295}), 5);
  const float moved = list.content.anchoredPosition().y;
  EXPECT_GT(moved, 300.0f) << "the drag starts past the threshold and then follows the finger";
  EXPECT_LE(moved, 395.0f);
  Frames(300);
  EXPECT_NEAR(list.scrollView.verticalNormalizedPosition(), 1.0f - list.content.anchoredPosition().y / 1580.0f, 1e-4f);
}

TEST_F(ScrollViewTest, DragOverARowDoesNotClickIt) {
  Drag(Screen({0, 0}), Screen({0, 200}), 4);
  EXPECT_TRUE(clickedRows.empty());
  Frames(300);
  // A tap on the middle of the first row wholly in view still clicks it.
  const engine::Transform& rows = list.content.transform();
  for (int i = 0; i < rows.childCount(); ++i) {
    const auto corners = rows.GetChild(i)->gameObject().GetComponent<engine::RectTransform>()->WorldCorners();
    const glm::vec2 top = engine::CanvasWorldToScreen(corners[1]), bottom = engine::CanvasWorldToScreen(corners[0]);
    if (!list.viewport.ContainsScreenPoint(top) || !list.viewport.ContainsScreenPoint(bottom)) continue;
    Tap((top + bottom) * 0.5f + glm::vec2(100.0f, 0.0f));
    EXPECT_EQ(clickedRows, std::vector<int>{i});
    return;
  }
  ADD_FAILURE() << "no row is wholly in view";
}

TEST_F(ScrollViewTest, RowsOutsideTheViewportTakeNoPress) {
  // Row 7 lies below the viewport at the start; a press there misses it.
  Tap(Screen({0, -500}));
  EXPECT_TRUE(clickedRows.empty());
}

TEST_F(ScrollViewTest, WheelScrollsAndNormalisedPositionCanBeSet) {
  input.MoveTo(Screen({0, 0}));
  input.Scroll({0.0f, -2.0f});
  Frames(1);
  EXPECT_NEAR(list.content.anchoredPosition().y, 2.0f * list.scrollView.scrollSensitivity, 1e-3f);
  ASSERT_FALSE(reported.empty());

  list.scrollView.SetVerticalNormalizedPosition(0.25f);
  Frames(1);
  EXPECT_NEAR(list.scrollView.verticalNormalizedPosition(), 0.25f, 1e-5f);
  EXPECT_NEAR(reported.back(), 0.25f, 1e-5f);
  EXPECT_NEAR(list.content.anchoredPosition().y, 0.75f * 1580.0f, 1e-3f);
}

}  // namespace
