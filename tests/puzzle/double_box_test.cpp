// The box booster puts the next box beside the current one: both take screws of their
// colour, a full one waits for the other, and the pair closes once. Nothing is spent when
// there is nothing to put beside the current box.

#include <gtest/gtest.h>

#include "PlankLevel.h"
#include "PuzzleFixture.h"
#include "app/Automation.h"
#include "platform/ui/Button.h"
#include "state/GeneralDataManager.h"

namespace {

// Drives the box booster through whole levels of two-slot boxes, checking where the boxes stand,
// which one receives each screw and what the booster costs. Move() touches a screw and waits until
// the puzzle is at rest, so most steps start from a quiet board; bare touches are used where
// screws should overlap in flight. The current box is read through PickSlot and CurrentBox(), the
// one beside it through WaitingSlots and SecondBoxTile. CurrentTileIndex tells how many boxes have
// closed.
class DoubleBoxTest : public PuzzleTest {
 protected:
  // Boxes red, blue, green, yellow of two slots; screws s0..s7 two of each in that order.
  void PlayFourBoxes() {
    PlayLevelText(PlankLevel({{"Red"}, {"Blue"}, {"Green"}, {"Yellow"}},
                             {{"Red"}, {"Red"}, {"Blue"}, {"Blue"}, {"Green"}, {"Green"}, {"Yellow"}, {"Yellow"}}));
  }

  void Settle() { ASSERT_TRUE(RunUntil([] { return IsSettled(); })) << "never settled"; }

  void Move(const std::string& name) {
    Touch(ScrewNamed(name));
    Settle();
  }

  bool Near(const engine::Ref<engine::GameObject>& a, const engine::Ref<engine::GameObject>& b) {
    // Positions are compared only when both references are set; an empty one gives false.
    return a && b && glm::distance(a->transform().position(), b->transform().position()) < 1e-3f;
  }

  bool BoosterUsable() { return Game().BoxGift[GiftPart::Button]->GetComponent<engine::Button>()->interactable(); }
};

TEST_F(DoubleBoxTest, SecondBoxTakesItsColourAndPullsWaitingScrews) {
  PlayFourBoxes();
  Move("s2");  // blue while red is served: waits
  ASSERT_EQ(Board().ExtraSlots[0].TileToPlace, &ScrewNamed("s2").gameObject());
  const int boxes = GeneralDataManager::Boxes();
  Board().AddSecondBox();
  Settle();
  EXPECT_TRUE(Board().dualBoxMode());
  // One booster is spent when the second box is really put in place.
  EXPECT_EQ(GeneralDataManager::Boxes(), boxes - 1);
  EXPECT_FALSE(BoosterUsable());
  // Both boxes leave their usual places: the current one goes to DoubleBox1 and the one that was
  // waiting to DoubleBox2.
  EXPECT_TRUE(Near(Board().PickSlot, Board().DoubleBox1));
  EXPECT_TRUE(Near(Board().WaitingSlots, Board().DoubleBox2));
  ASSERT_NE(Board().SecondBoxTile, nullptr);
  EXPECT_EQ(Board().SecondBoxTile->screwColor, ScrewColor::Blue);
  EXPECT_TRUE(Board().ExtraSlots[0].free()) << "the waiting blue went to its box";
  EXPECT_EQ(Board().SecondBoxTile->Tiles[0].TileToPlace, &ScrewNamed("s2").gameObject());
  // With two boxes open, red must still find the red one.
  Move("s0");
  EXPECT_EQ(Board().CurrentBox()->Tiles[0].TileToPlace, &ScrewNamed("s0").gameObject());
}

TEST_F(DoubleBoxTest, FullBoxWaitsForTheOtherAndThePairClosesOnce) {
  PlayFourBoxes();
  Board().AddSecondBox();
  Settle();
  Move("s0");
  Move("s1");
  // A box served alone would have closed and left well within this time.
  Frames(120);
  EXPECT_EQ(Board().CurrentTileIndex, 0) << "the full red box waits for the blue one";
  EXPECT_FALSE(Board().Level[0].tiles[0].Cap->activeSelf());
  // The last two screws land a few frames apart; the pair still closes once.
  Touch(ScrewNamed("s2"));
  Frames(10);
  Touch(ScrewNamed("s3"));
  // Waits for any change instead of for 2, so that a pair closing in two steps is caught by the
  // check below.
  ASSERT_TRUE(RunUntil([&] { return Board().CurrentTileIndex != 0; }, 200));
  Settle();
  // The index passes over both boxes at once, from 0 to 2, which makes green the current box.
  EXPECT_EQ(Board().CurrentTileIndex, 2);
  // Two boxes of two screws each, counted once.
  EXPECT_EQ(Board().levelScrew, 4);
  EXPECT_FALSE(Board().dualBoxMode());
  EXPECT_EQ(Board().SecondBoxTile, nullptr);
  EXPECT_TRUE(BoosterUsable());
  EXPECT_EQ(Board().CurrentBox()->screwColor, ScrewColor::Green);
  EXPECT_TRUE(Near(Board().PickSlot, Board().PickUpSlotPoint));
  EXPECT_TRUE(Near(Board().WaitingSlots, Board().WaitingArea)) << "the yellow box waits beside";
  for (const char* name : {"s4", "s5", "s6", "s7"}) Move(name);
  EXPECT_TRUE(RunUntil([&] { return Board().CompletePanel->activeSelf(); }));
  EXPECT_EQ(Board().levelScrew, 8);
}

TEST_F(DoubleBoxTest, ThreeBoxesLeftEndsWithTheLastOneServedAlone) {
  PlayLevelText(PlankLevel({{"Red"}, {"Blue"}, {"Green"}}, {{"Red"}, {"Red"}, {"Blue"}, {"Blue"}, {"Green"}, {"Green"}}));
  Board().AddSecondBox();
  Settle();
  // The colours alternate, so both boxes fill side by side and blue's second screw closes the
  // pair.
  for (const char* name : {"s0", "s2", "s1", "s3"}) Move(name);
  // Red and blue are gone and green, at index 2, is the last box. It is served from the normal
  // place, with no partner.
  EXPECT_EQ(Board().CurrentTileIndex, 2);
  EXPECT_TRUE(Near(Board().PickSlot, Board().PickUpSlotPoint));
  EXPECT_EQ(Board().WaitingSlots, nullptr) << "no box follows the last";
  Move("s4");
  Move("s5");
  EXPECT_TRUE(RunUntil([&] { return Board().CompletePanel->activeSelf(); }));
}

// Pressing the booster when it cannot act: what it does and what it costs.
TEST_F(DoubleBoxTest, BoosterThatCannotActSpendsNothing) {
  struct Case {
    const char* name;
    int stored;
    bool alreadyDouble;
    bool lastBox;
    bool purchasePopup;
  };
  const Case cases[] = {
      {"no box booster left", 0, false, false, true},
      {"double-box mode already on", 2, true, false, false},
      {"the current box is the last", 2, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayLevelText(PlankLevel({{"Red"}, {"Blue"}}, {{"Red"}, {"Red"}, {"Blue"}, {"Blue"}}));
    // One booster is stored first so that the case with the mode already on has one to spend in
    // its set-up.
    GeneralDataManager::Boxes(1);
    if (c.alreadyDouble) {
      Board().AddSecondBox();
      Settle();
    }
    if (c.lastBox) {
      // Filling red closes it and leaves blue, the last of the two boxes, as the current one.
      Move("s0");
      Move("s1");
      ASSERT_EQ(Board().CurrentTileIndex, 1);
    }
    // Set only after the set-up, which may have spent a booster, so the count compared below is
    // exact.
    GeneralDataManager::Boxes(c.stored);
    const int index = Board().CurrentTileIndex;
    Board().AddSecondBox();
    Settle();
    EXPECT_EQ(GeneralDataManager::Boxes(), c.stored);
    // The offer to buy more appears only when none is stored; in the other two cases the press
    // changes nothing.
    EXPECT_EQ(Game().BoxPurchaseObject->activeSelf(), c.purchasePopup);
    EXPECT_EQ(Board().dualBoxMode(), c.alreadyDouble);
    EXPECT_EQ(Board().CurrentTileIndex, index);
    // A refused press must not move the current box either: it stays at DoubleBox1 in double mode
    // and at its usual place otherwise.
    EXPECT_TRUE(Near(Board().PickSlot, c.alreadyDouble ? Board().DoubleBox1 : Board().PickUpSlotPoint));
  }
}

TEST_F(DoubleBoxTest, BoosterWhileABoxIsClosingWaitsForTheNextBox) {
  PlayFourBoxes();
  Move("s0");
  Touch(ScrewNamed("s1"));
  // The index moves on as soon as the lid closes, while the red box is still in place and blue has
  // not yet arrived.
  ASSERT_TRUE(RunUntil([&] { return Board().CurrentTileIndex == 1; }, 100));
  const int boxes = GeneralDataManager::Boxes();
  Board().AddSecondBox();  // the red box is still on its way out
  EXPECT_FALSE(Board().dualBoxMode());
  // The refused press costs nothing.
  EXPECT_EQ(GeneralDataManager::Boxes(), boxes);
  Settle();
  Board().AddSecondBox();
  Settle();
  EXPECT_TRUE(Board().dualBoxMode()) << "usable again once the blue box is in place";
  // Blue is now the current box, so the one put beside it is green.
  EXPECT_EQ(Board().SecondBoxTile->screwColor, ScrewColor::Green);
}

}  // namespace
