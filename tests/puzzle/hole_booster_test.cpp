// The hole booster opens the closed waiting slots one at a time, in order, and its button
// goes off once the row is all open.

#include <gtest/gtest.h>

#include "PuzzleFixture.h"
#include "platform/ui/Button.h"
#include "PlankLevel.h"
#include "state/GeneralDataManager.h"

namespace {

using HoleBoosterTest = PuzzleTest;

TEST_F(HoleBoosterTest, OpensTheSixthThenTheSeventhSlotAndThenTurnsItsButtonOff) {
  PlayLevelText(PlankLevel({{"Red"}}, {{"Red"}, {"Red"}}));
  ASSERT_EQ(Board().ExtraSlots.size(), 7u);
  GeneralDataManager::Holes(5);
  engine::GameObject& button = *Game().HoleGift[GiftPart::Button];
  auto open = [&] {
    int n = 0;
    for (const Slot& slot : Board().ExtraSlots) n += slot.Tile && slot.Tile->activeSelf();
    return n;
  };
  ASSERT_EQ(open(), 5);
  struct Step {
    int open;
    bool buttonOn;
    int holesLeft;
  };
  for (const Step& step : {Step{6, true, 4}, Step{7, false, 3}, Step{7, false, 3}}) {
    Board().AddHole(button.transform());
    Frames(30);
    EXPECT_EQ(open(), step.open);
    EXPECT_TRUE(Board().ExtraSlots[static_cast<std::size_t>(step.open - 1)].Tile->activeSelf());
    EXPECT_EQ(button.GetComponent<engine::Button>()->interactable(), step.buttonOn);
    EXPECT_EQ(GeneralDataManager::Holes(), step.holesLeft) << "nothing is spent once the row is open";
  }
}

}  // namespace
