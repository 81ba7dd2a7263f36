// Buying boosters with coins: exactly the price suffices, one coin less opens the shop with a
// toast, and a quick second press can never take coins the player does not have.

#include <gtest/gtest.h>

#include "level/GameManager.h"
#include "level/UIManager.h"
#include "online/HostedServices.h"
#include "puzzle/PlankLevel.h"
#include "puzzle/PuzzleFixture.h"
#include "shell/ToastManager.h"
#include "state/GeneralDataManager.h"

namespace {

class BoosterPurchaseTest : public PuzzleTest {
 protected:
  void SetUp() override {
    PlayLevelText(PlankLevel({{"Red"}}, {{"Red"}, {"Red"}}));
    // A fatal failure in SetUp also keeps the test body from running, so nothing goes on to use a
    // null service.
    ASSERT_NE(HostedServices::Inst(), nullptr);
    HostedServices::Inst()->Coin_tools = 3;
  }
};

TEST_F(BoosterPurchaseTest, PriceCoinsAndCountsPerBooster) {
  // The getter and setter are overloads sharing one name; the types of these two fields pick the
  // right one.
  struct Case {
    const char* booster;
    void (GameManager::*buy)();
    int (*count)();
    void (*setCount)(int);
    int price;
  };
  const Case cases[] = {
      {"hole", &GameManager::PurchaseHole, GeneralDataManager::Holes, GeneralDataManager::Holes, 225},
      {"hammer", &GameManager::PurchaseHammer, GeneralDataManager::Hammers, GeneralDataManager::Hammers, 345},
      {"box", &GameManager::PurchaseBoxes, GeneralDataManager::Boxes, GeneralDataManager::Boxes, 285},
      {"undo", &GameManager::PurchaseUndo, GeneralDataManager::Undo, GeneralDataManager::Undo, 235},
  };
  for (const Case& c : cases) {
    // For the hole at 225: 224 coins stay 224, 225 become 0, and 275 become 50.
    for (const int extra : {-1, 0, 50}) {
      SCOPED_TRACE(testing::Message() << c.booster << " with price " << extra);
      // A refused purchase leaves the shop open, which would spoil the check of the next, paid
      // one.
      UIManager::Instance()->Shop->SetActive(false);
      c.setCount(0);
      GeneralDataManager::Coin(c.price + extra);
      (Game().*c.buy)();
      const bool bought = extra >= 0;
      EXPECT_EQ(GeneralDataManager::Coin(), bought ? extra : c.price + extra);
      EXPECT_EQ(c.count(), bought ? 3 : 0) << "Coin_tools uses for the price";
      EXPECT_EQ(UIManager::Instance()->Shop->activeSelf(), !bought);
      // Checked only on refusal, since the text of an earlier toast may still be there after a
      // purchase.
      if (!bought) EXPECT_EQ(ToastManager::Inst()->toastText->text(), "Not enough coins!");
    }
  }
}

TEST_F(BoosterPurchaseTest, QuickRepeatedPressesBuyOnlyWhatTheCoinsPay) {
  // 469 coins: the first press leaves 234, one short of 235, so the second and third must be
  // refused.
  GeneralDataManager::Coin(235 * 2 - 1);
  GeneralDataManager::Undo(0);
  // No frame passes between presses, so each purchase must take its coins at once.
  for (int press = 0; press < 3; ++press) Game().PurchaseUndo();
  EXPECT_EQ(GeneralDataManager::Undo(), 3);
  EXPECT_EQ(GeneralDataManager::Coin(), 234);
  Frames(1);
  EXPECT_EQ(GeneralDataManager::Undo(), 3);
}

}  // namespace
