// The popup showcase: one labelled panel per animation, slides kept inside the grid, and
// every panel put back and played again every few seconds.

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

class PopupShowcaseTest : public ShellTest {
 protected:
  std::vector<PopUpAnim*> Panels() {
    std::vector<PopUpAnim*> out;
    grid.gameObject().GetComponentsInChildren(out, true);
    return out;
  }
  PopUpAnim* Panel(AnimationType type) {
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
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kAnimationTypeCount));
}

TEST_F(PopupShowcaseTest, SlidesEndInTheirCellAndPanelsReplayFromTheirPlace) {
  PopUpAnim& slide = *Panel(AnimationType::SlideUp);
  PopUpAnim& zoom = *Panel(AnimationType::ZoomOut);
  PopUpAnim& bounce = *Panel(AnimationType::BounceIn);
  engine::Transform& cell = *slide.transform().parent();
  const glm::vec3 place = cell.position();  // the panel fills its cell, centred
  const glm::vec3 bouncePlace = bounce.transform().parent()->position();
  EXPECT_TRUE(VecNear(slide.manualEndPosition, place));
  EXPECT_LT(slide.manualStartPosition.y, place.y) << "slides up from below";
  Frames(50);
  EXPECT_TRUE(VecNear(slide.transform().position(), place));
  EXPECT_TRUE(VecNear(zoom.transform().localScale(), glm::vec3(0.5f)));
  EXPECT_TRUE(VecNear(bounce.transform().position(), glm::vec3(0.0f)));

  // The next play starts from the panel's place and size again.
  Frames(100);
  EXPECT_TRUE(VecNear(zoom.transform().localScale(), glm::vec3(1.0f))) << "just after the replay";
  EXPECT_TRUE(VecNear(bounce.transform().position(), bouncePlace, 2.0f)) << "one frame into the jump";
  Frames(50);
  EXPECT_TRUE(VecNear(zoom.transform().localScale(), glm::vec3(0.5f)));
}

}  // namespace
