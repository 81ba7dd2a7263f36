// The back key (Esc on the desktop): it closes the topmost popup that has a close button,
// leaves a popup that needs an answer open, and with no popup asks to leave the level as
// the restart button does.

#include <gtest/gtest.h>

#include "level/GameManager.h"
#include "level/UIManager.h"
#include "platform/input/Input.h"
#include "puzzle/PlankLevel.h"
#include "puzzle/PuzzleFixture.h"
#include "state/GeneralDataManager.h"

namespace {

class BackKeyTest : public PuzzleTest {
 protected:
  void SetUp() override { PlayLevelText(PlankLevel({{"Red"}}, {{"Red"}, {"Red"}})); }
  void Back() {
    engine::Input::Find()->PressKey(engine::Key::Back);
    Frames(1);
  }
  UIManager& Hud() { return *UIManager::Instance(); }
};

TEST_F(BackKeyTest, ClosesTheTopPopupOrAsksToLeave) {
  GeneralDataManager::life(3);
  Back();
  EXPECT_TRUE(Hud().giveUpScreen->activeSelf()) << "no popup: asks to leave, as restart does";
  Back();
  EXPECT_FALSE(Hud().giveUpScreen->activeSelf()) << "closed again";
  EXPECT_EQ(GeneralDataManager::life(), 3) << "nothing spent";

  // Two popups open: the one drawn on top closes first.
  UIManager::OpenPopup(Game().UndoPurchaseObject.get());
  UIManager::OpenPopup(Hud().Shop.get());
  Back();
  EXPECT_FALSE(Hud().Shop->activeSelf());
  EXPECT_TRUE(Game().UndoPurchaseObject->activeSelf());
  Back();
  EXPECT_FALSE(Game().UndoPurchaseObject->activeSelf());
  EXPECT_EQ(Hud().CoinPanel->transform().parent(), &Hud().topbar->transform()) << "the counters went home";
}

TEST_F(BackKeyTest, APopupThatNeedsAnAnswerStays) {
  UIManager::OpenPopup(Game().OutOfSpace.get());
  Back();
  EXPECT_TRUE(Game().OutOfSpace->activeSelf()) << "a lost level is not played on";
  EXPECT_FALSE(Hud().giveUpScreen->activeSelf());
}

}  // namespace
