// The in-level HUD: booster counts ("+" when none is left), the coin and life counters, and
// lifting those counters onto a popup and back.

#include <gtest/gtest.h>

#include "puzzle/PlankLevel.h"
#include "level/GameManager.h"
#include "level/UIManager.h"
#include "platform/ui/Text.h"
#include "puzzle/PuzzleFixture.h"
#include "shell/PopupStack.h"
#include "state/GeneralDataManager.h"

namespace {

// Each test starts from a small plank level played afresh, changes stored values or opens a popup
// directly, and reads the result off the live UIManager.
class HudTest : public PuzzleTest {
 protected:
  void SetUp() override { PlayLevelText(PlankLevel({{"Red"}}, {{"Red"}, {"Red"}})); }
  UIManager& Hud() { return *UIManager::Instance(); }
};

TEST_F(HudTest, CountsShowNumbersOrAPlus) {
  struct Case {
    int count;
    const char* shown;
  };
  // Zero and a negative count must both give the plus; 1 is the smallest count shown as a number.
  for (const Case c : {Case{-1, "+"}, Case{0, "+"}, Case{1, "1"}, Case{12, "12"}}) {
    GeneralDataManager::Boxes(c.count);
    GeneralDataManager::Undo(c.count);
    GeneralDataManager::Hammers(c.count);
    // No frame runs before the labels are read, so this call itself has to bring them up to date.
    Hud().UpdateUi();
    for (engine::Text* label : {Hud().BagTxt.get(), Hud().UndoTxt.get(), Hud().HammerTxt.get()}) {
      EXPECT_EQ(label->text(), c.shown) << c.count;
      // The size checked depends on the count: 12 compares fontSize with 30, while 0 compares
      // fontSizeMax with 45.
      EXPECT_EQ(c.count > 0 ? label->fontSize() : label->fontSizeMax(), c.count > 0 ? 30 : 45) << c.count;
    }
  }
  GeneralDataManager::Coin(250);
  Hud().UpdateUi();
  EXPECT_EQ(Hud().Coins->text(), "250");
  EXPECT_EQ(Hud().Coinvalues, 250);
}

TEST_F(HudTest, CountersRideOnAnOpenPopupAndComeBack) {
  engine::GameObject& popup = *Game().BoxPurchaseObject;
  // Taken before OpenPopup changes the panel's parent, as the reference for the position check
  // below.
  const glm::vec3 coinsAt = Hud().CoinPanel->transform().position();
  OpenPopup(popup);
  EXPECT_TRUE(popup.activeSelf());
  EXPECT_EQ(Hud().CoinPanel->transform().parent(), &popup.transform());
  EXPECT_EQ(Hud().Livepanel->transform().parent(), &popup.transform());
  Frames(1);
  EXPECT_NEAR(glm::distance(Hud().CoinPanel->transform().position(), coinsAt), 0.0f, 1e-3f) << "in the same place";
  Hud().setparentBack();
  EXPECT_EQ(Hud().CoinPanel->transform().parent(), &Hud().topbar->transform());
}

}  // namespace
