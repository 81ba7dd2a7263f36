// The back key (Esc on the desktop): it closes the topmost popup that has a close button,
// leaves a popup that needs an answer open, and with no popup asks to leave the level as
// the restart button does.

#include <gtest/gtest.h>

#include "level/GameManager.h"
#include "level/UIManager.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "puzzle/PlankLevel.h"
#include "puzzle/PuzzleFixture.h"
#include "shell/PopupStack.h"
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
  OpenPopup(*Game().UndoPurchaseObject);
  OpenPopup(*Hud().Shop);
  Back();
  EXPECT_FALSE(Hud().Shop->activeSelf());
  EXPECT_TRUE(Game().UndoPurchaseObject->activeSelf());
  Back();
  EXPECT_FALSE(Game().UndoPurchaseObject->activeSelf());
  EXPECT_EQ(Hud().CoinPanel->transform().parent(), &Hud().topbar->transform()) << "the counters went home";
}

TEST_F(BackKeyTest, APopupThatNeedsAnAnswerStays) {
  OpenPopup(*Game().OutOfSpace);
  Back();
  EXPECT_TRUE(Game().OutOfSpace->activeSelf()) << "a lost level is not played on";
  EXPECT_FALSE(Hud().giveUpScreen->activeSelf());
}

// A confirmed exit with no life left keeps the player in the level under the out-of-lives
// popup, which closes (its close button, or the back key) back into the level.
class OutOfLivesCloseTest : public BackKeyTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OutOfLivesCloseTest, ThePopupClosesBackIntoTheLevel) {
  const bool byKey = GetParam();
  const engine::Ref<engine::GameObject> level = Board().levelInstance;
  GeneralDataManager::life(0);
  Hud().GiveUp(false);
  Frames(1);
  Hud().giveupBtn->onClick.Invoke();
  Frames(70);  // the interstitial's second
  engine::GameObject& popup = *Game().OutOfLife;
  ASSERT_TRUE(popup.activeSelf());
  EXPECT_EQ(Hud().CoinPanel->transform().parent(), &popup.transform()) << "the counters show on it";
  engine::Transform* close = popup.transform().Find("Card") ? popup.transform().Find("Card")->Find("Close") : nullptr;
  ASSERT_NE(close, nullptr) << "a close button in its corner, as every closable popup has";
  if (byKey)
    Back();
  else
    close->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_FALSE(popup.activeSelf());
  EXPECT_EQ(Hud().CoinPanel->transform().parent(), &Hud().topbar->transform()) << "the counters went home";
  EXPECT_TRUE(level) << "still in the level";
  EXPECT_EQ(GeneralDataManager::life(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, OutOfLivesCloseTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "BackKey" : "CloseButton"; });

}  // namespace
