// Rewards earned while a level is on screen: a booster closes its purchase popup and the
// HUD shows the new count; a life restarts the level; the ads live on across the reload.

#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "level/UIManager.h"
#include "platform/ui/Text.h"
#include "puzzle/PlankLevel.h"
#include "shell/PopupStack.h"

namespace {

class LevelGrantsTest : public AdsTest {
 protected:
  void SetUp() override {
    Set(engine::ads::setting::RewardSeconds, "1");
    Remote().reward_tools = 2;
    PlayLevelText(PlankLevel({{"Red"}}, {{"Red"}, {"Red"}}));
    Initialise();
  }

  void WatchToTheEnd(const std::string& code) {
    Ads().show_RewardAd(code, 0, nullptr);
    Frames(1);
    ASSERT_NE(View(), nullptr);
    Wait(1.0);
    Tap("AdClose");
    Frames(2);
  }
};

TEST_F(LevelGrantsTest, ABoosterClosesItsPurchasePopup) {
  GeneralDataManager::Hammers(0);
  UIManager::Instance()->UpdateUi();
  engine::GameObject& popup = *Game().HammerPurchaseObject;
  OpenPopup(popup);
  WatchToTheEnd("Hammer");
  EXPECT_EQ(GeneralDataManager::Hammers(), 2);
  EXPECT_FALSE(popup.activeSelf());
  EXPECT_EQ(UIManager::Instance()->HammerTxt->text(), "2");
  EXPECT_EQ(UIManager::Instance()->CoinPanel->transform().parent(), &UIManager::Instance()->topbar->transform());
}

TEST_F(LevelGrantsTest, ALifeRestartsTheLevel) {
  const engine::Ref<ScrewManager> before = &Board();
  const int lives = GeneralDataManager::life();
  WatchToTheEnd("Refill");
  EXPECT_EQ(GeneralDataManager::life(), lives + 1);
  EXPECT_FALSE(before) << "the level was loaded again";
  ASSERT_NE(ScrewManager::Inst(), nullptr);
  EXPECT_TRUE(Rewarded()._rewardedAd) << "the ads outlive the scene";
  EXPECT_EQ(engine::FindObjectsOfType<AdsController>().size(), 1u);
}

}  // namespace
