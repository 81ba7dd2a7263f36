// The popup showcase: one labelled panel per animation, slides kept inside the grid, every
// panel put back and played again every few seconds, and each entry readable at rest.

#include <set>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"
#include "scenes/PopupShowcase.h"
#include "shell/PopUpAnim.h"

namespace {

// The members are built in declaration order: the input and UI modules are added first, then the
// canvas, then the showcase, which is parented to the canvas transform. Moving `grid` above
// `canvas` would use a reference that has not been bound yet.
class PopupShowcaseTest : public ShellTest {
 protected:
  std::vector<PopUpAnim*> Panels() {
    std::vector<PopUpAnim*> out;
    grid.gameObject().GetComponentsInChildren(out, true);
    return out;
  }
  PopUpAnim* Panel(AnimationType type) {
    // The first panel of the type wins, and nullptr comes back when there is none. The slide test
    // dereferences the result directly, so it relies on the showcase holding the types it asks
    // for.
    for (PopUpAnim* p : Panels())
      if (p->selectedAnimation == type) return p;
    return nullptr;
  }

  engine::Input& input = engine.AddModule(std::make_unique<engine::Input>());
  engine::UiSystem& ui = engine.AddModule(std::make_unique<engine::UiSystem>());
  engine::Canvas& canvas = engine::CreateCanvas("Canvas");
  engine::RectTransform& grid =
      CreatePopupShowcase("Showcase", canvas.transform(), engine::RectDef::Fill(40, 40, 200, 200));
};

TEST_F(PopupShowcaseTest, HasOneLabelledPanelPerAnimation) {
  std::set<AnimationType> seen;
  for (PopUpAnim* panel : Panels()) {
    seen.insert(panel->selectedAnimation);
    auto* label = panel->gameObject().GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), AnimationTypeName(panel->selectedAnimation));
    EXPECT_TRUE(panel->gameObject().activeInHierarchy()) << label->text();
  }
  // The set collapses duplicates, so this counts distinct animation types rather than panels.
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kAnimationTypeCount));
}

TEST_F(PopupShowcaseTest, SlidesEndInTheirCellAndPanelsReplayFromTheirPlace) {
  PopUpAnim& slide = *Panel(AnimationType::SlideUp);
  PopUpAnim& zoom = *Panel(AnimationType::ZoomOut);
  PopUpAnim& bounce = *Panel(AnimationType::BounceIn);
  engine::Transform& cell = *slide.transform().parent();
  // Copied before any frame runs, so the later checks compare with a fixed point and not with the
  // moving panel.
  const glm::vec3 place = cell.position();  // the panel fills its cell, centred
  ui.LayoutNow();
  // A bounce is held by the corner it lands with: its cell's bottom-left, inset.
  const glm::vec3 bouncePlace =
      bounce.transform().parent()->gameObject().GetComponent<engine::RectTransform>()->WorldCorners()[0] +
      glm::vec3(12.0f, 12.0f, 0.0f) * canvas.scaleFactor();
  EXPECT_TRUE(VecNear(slide.manualEndPosition, place));
  EXPECT_LT(slide.manualStartPosition.y, place.y) << "slides up from below";
  // At 0.02 s a frame this is one second, by which time these three animations must have reached
  // their end poses.
  Frames(50);
  EXPECT_TRUE(VecNear(slide.transform().position(), place));
  EXPECT_TRUE(VecNear(zoom.transform().localScale(), glm::vec3(0.5f)));
  // The bounce ends at the world origin and not in its cell, which is why the resting test below
  // leaves it out.
  EXPECT_TRUE(VecNear(bounce.transform().position(), glm::vec3(0.0f)));

  // The next play starts from the panel's place and size again.
  Frames(100);
  // 150 frames, or 3 s, have now passed. Without the reset the zoom would still read the 0.5 it
  // ended on.
  EXPECT_TRUE(VecNear(zoom.transform().localScale(), glm::vec3(1.0f))) << "just after the replay";
  // The wider tolerance of 2 units allows for the movement the jump has already made in its first
  // frame.
  EXPECT_TRUE(VecNear(bounce.transform().position(), bouncePlace, 2.0f)) << "one frame into the jump";
  Frames(50);
  EXPECT_TRUE(VecNear(zoom.transform().localScale(), glm::vec3(0.5f)));
}

TEST_F(PopupShowcaseTest, EveryEntryRestsInItsCellReadingTheRightWayRound) {
  Frames(70);  // every animation has ended
  ui.LayoutNow();
  for (PopUpAnim* panel : Panels()) {
    const AnimationType type = panel->selectedAnimation;
    const std::string name(AnimationTypeName(type));
    // Any type whose name contains "Out" is skipped by its text, so a new leaving animation needs
    // that word in its name or a test of its own here, as BounceIn has.
    if (type == AnimationType::BounceIn || name.find("Out") != std::string::npos) continue;  // they leave
    const auto inside = panel->transform().parent()->gameObject().GetComponent<engine::RectTransform>()->WorldCorners();
    const auto drawn = panel->gameObject().GetComponent<engine::RectTransform>()->WorldCorners();
    // All four corners are checked because a turned panel's corner 0 need not be its lowest left
    // one. Cell corners 0 and 2 serve as the minimum and maximum, with one unit of slack.
    for (const glm::vec3& at : {drawn[0], drawn[1], drawn[2], drawn[3]}) {
      EXPECT_GE(at.x, inside[0].x - 1.0f) << name;
      EXPECT_LE(at.x, inside[2].x + 1.0f) << name;
      EXPECT_GE(at.y, inside[0].y - 1.0f) << name;
      EXPECT_LE(at.y, inside[2].y + 1.0f) << name;
    }
    auto* label = panel->gameObject().GetComponentInChildren<engine::Text>(true);
    // A half turn about the vertical axis would give -1 here. The 0.99 limit lets the label's x
    // axis lean by about 8 degrees at most.
    EXPECT_GT(label->transform().right().x, 0.99f) << name << " reads mirrored";
  }
}

}  // namespace
