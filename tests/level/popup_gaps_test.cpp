// The level's short popups are as tall as what they hold: between the card's edges, its
// title, its text and its buttons no band of empty card is left. The boosters guide names
// only boosters the player has by the level it opens at.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "level/GameManager.h"
#include "level/UIManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "puzzle/PlankLevel.h"
#include "puzzle/PuzzleFixture.h"
#include "shell/PopupStack.h"

namespace {

using engine::GameObject;

// The empty bands a card may keep: its margins and the space between two rows.
constexpr float kLargestGap = 110.0f;

class PopupGapsTest : public PuzzleTest {
 protected:
  void SetUp() override { PlayLevelText(PlankLevel({{"Red"}}, {{"Red"}, {"Red"}})); }

  // The vertical extent, in card units, of what `object` shows: a text its laid-out
  // lines, anything else its rect.
  static std::pair<float, float> Extent(const GameObject& object, float unit) {
    const auto corners = object.GetComponent<engine::RectTransform>()->WorldCorners();
    float low = corners[0].y, high = corners[2].y;
    if (const auto* text = object.GetComponent<engine::Text>()) {
      const float middle = (low + high) * 0.5f, half = text->textSize().y * 0.5f * unit;
      low = middle - half;
      high = middle + half;
    }
    return {low, high};
  }

  // The tallest empty band across the card, from edge to edge, in card units.
  static float LargestGap(GameObject& card) {
    engine::UiSystem::Find()->LayoutNow();
    const auto* rect = card.GetComponent<engine::RectTransform>();
    const auto corners = rect->WorldCorners();
    const float unit = (corners[2].y - corners[0].y) / rect->rect().height();
    std::vector<std::pair<float, float>> shown;
    std::vector<GameObject*> parts;
    for (int i = 0; i < card.transform().childCount(); ++i) parts.push_back(&card.transform().GetChild(i)->gameObject());
    for (GameObject* part : parts) {
      if (!part->activeSelf() || part->name == "Close") continue;
      if (part->name == "Buttons")
        for (int i = 0; i < part->transform().childCount(); ++i) {
          GameObject& button = part->transform().GetChild(i)->gameObject();
          if (button.activeSelf()) shown.push_back(Extent(button, unit));
        }
      else
        shown.push_back(Extent(*part, unit));
    }
    std::sort(shown.begin(), shown.end(), [](auto& a, auto& b) { return a.second > b.second; });  // top first
    float gap = 0.0f, edge = corners[2].y;
    for (const auto& [low, high] : shown) {
      gap = std::max(gap, edge - high);
      edge = std::min(edge, low);
    }
    return std::max(gap, edge - corners[0].y) / unit;
  }
};

TEST_F(PopupGapsTest, AShortPopupLeavesNoEmptyBand) {
  UIManager& hud = *UIManager::Instance();
  for (GameObject* popup : {hud.giveUpScreen.get(), Game().GuideScreen.get(), Game().OutOfSpace.get()}) {
    SCOPED_TRACE(popup->name);
    OpenPopup(*popup);
    Frames(30);  // popped in
    EXPECT_LE(LargestGap(popup->transform().Find("Card")->gameObject()), kLargestGap);
    popup->SetActive(false);
  }
}

TEST_F(PopupGapsTest, TheBoostersGuideNamesOnlyTheBoostersGivenByItsLevel) {
  // It opens on entering stored level 10: undo, hole and hammer are given by then, the box
  // comes at 14 and the screwdriver in challenge levels.
  ASSERT_EQ(GameManager::kGuideLevel, 10);
  const engine::Transform& card = *Game().GuideScreen->transform().Find("Card");
  for (const auto& [row, given] : {std::pair{"UndoGuide", true}, {"HoleGuide", true}, {"HammerGuide", true},
                                   {"BoxBoosterGuide", false}, {"ScrewDriverGuide", false}})
    EXPECT_EQ(card.Find(row) != nullptr, given) << row;
}

}  // namespace
