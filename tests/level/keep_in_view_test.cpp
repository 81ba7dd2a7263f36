// Scrolling a list so that one of its rows is wholly in view, clear of the edges.

#include <gtest/gtest.h>

#include <string>

#include "level/GameManager.h"
#include "platform/UiFixture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/VerticalLayout.h"

namespace {

using engine::RectDef;

// Builds a list of twenty rows, each 100 high, in a scroll view 816 high, and asks GameManager to
// bring chosen rows into view. EdgesOf then measures the row against the viewport. The calls share
// one list, so each starts from the scroll position the last one left.
class KeepInViewTest : public UiTest {
 protected:
  KeepInViewTest() {
    for (int i = 0; i < 20; ++i)
      rows.push_back(&engine::CreateWidget("Row " + std::to_string(i), list.content.transform(),
                                           RectDef::At(engine::anchor::Top, {0, 0}, {0, 100})));
    // The rows are all created at the same position, so a frame must pass for the list to lay them
    // out.
    Frames(1);
  }

  // The row's bottom and top edges in the viewport's space, and the viewport's.
  struct Edges {
    float low, high, viewLow, viewHigh;
  };
  // Takes the row's edges through world space into the viewport's, so the scroll offset is
  // included and they compare directly with the viewport's own rect.
  Edges EdgesOf(engine::RectTransform& row) {
    engine::ScrollView& scroll = list.scrollView;
    engine::RectTransform& view = scroll.viewport ? *scroll.viewport : *scroll.GetComponent<engine::RectTransform>();
    const auto y = [&](float local) {
      return view.transform().InverseTransformPoint(row.transform().TransformPoint({0, local, 0})).y;
    };
    return {y(row.rect().min.y), y(row.rect().max().y), view.rect().min.y, view.rect().max().y};
  }

  engine::ScrollViewParts list =
      engine::CreateScrollView("List", canvas.transform(), RectDef::At(engine::anchor::Center, {0, 0}, {600, 816}),
                               engine::Color::White(), 20.0f, 0.0f);
  std::vector<engine::RectTransform*> rows;
};

TEST_F(KeepInViewTest, ARowBelowComesUpAndARowAboveComesDown) {
  const glm::vec2 margin{0.0f, 30.0f};
  // The order matters: 14 and 19 come up from below, then 2 and 0 come down from above.
  for (int index : {14, 19, 2, 0}) {
    SCOPED_TRACE(index);
    GameManager::KeepChildInScrollViewPort(list.scrollView, *rows[index], margin);
    const Edges e = EdgesOf(*rows[index]);
    EXPECT_GE(e.low, e.viewLow + margin.y - 0.01f);
    EXPECT_LE(e.high, e.viewHigh - margin.y + 0.01f);
    // The least movement leaves one edge exactly on its margin, 30 above the viewport's bottom or
    // 30 below its top.
    const bool atAnEdge = std::abs(e.low - (e.viewLow + margin.y)) < 0.01f || std::abs(e.high - (e.viewHigh - margin.y)) < 0.01f;
    EXPECT_TRUE(atAnEdge) << "moved no further than needed";
  }
  // Row 0 was brought in last, so row 1 just beneath it is already in view, and the position must
  // stay exactly equal.
  const float before = list.content.transform().localPosition().y;
  GameManager::KeepChildInScrollViewPort(list.scrollView, *rows[1], margin);
  EXPECT_EQ(list.content.transform().localPosition().y, before) << "a row in view stays put";
}

}  // namespace
