// Undo eases the board back to the snapshot of the last touch: routed screws return to
// their holes and re-pin their boards, freed slots take screws again, fallen boards come
// back. It also stops what the undone move still has in motion, so no screw is lost.

#include <gtest/gtest.h>

#include "PlankLevel.h"
#include "PuzzleFixture.h"
#include "app/Automation.h"
#include "platform/Animator.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Button.h"
#include "puzzle/Level_Controller.h"
#include "state/GeneralDataManager.h"

namespace {

// "hang" is pinned by one blue screw; "base" by two red screws and one blue.
constexpr const char* kHangingLevel = R"({
  "waitingRow": { "slots": 7, "open": 5 },
  "boxes": [ { "screwColor": "Red", "capacity": 2 }, { "screwColor": "Blue", "capacity": 2 } ],
  "boards": [
    { "name": "base", "sortingOrder": 1, "outline": [[-4, -3], [4, -3], [4, -1], [-4, -1]] },
    { "name": "hang", "sortingOrder": 6, "position": [0, 2], "outline": [[-1, -0.6], [1, -0.6], [1, 0.6], [-1, 0.6]] }
  ],
  "screws": [
    { "name": "r0", "screwColor": "Red", "board": "base", "position": [-3, -2] },
    { "name": "r1", "screwColor": "Red", "board": "base", "position": [3, -2] },
    { "name": "b0", "screwColor": "Blue", "board": "hang", "position": [0, 2] },
    { "name": "b1", "screwColor": "Blue", "board": "base", "position": [0, -2] }
  ]
})";

class UndoTest : public PuzzleTest {
 protected:
  Level_Controller& Registry() { return *Level_Controller::Inst(); }

  // Taps the screw and runs until the board is at rest again.
  void Move(const std::string& name) {
    Touch(ScrewNamed(name));
    ASSERT_TRUE(RunUntil([] { return IsSettled(); })) << "never settled after " << name;
  }

  void Undo() {
    Game().Undo();
    ASSERT_TRUE(RunUntil([] { return IsSettled(); })) << "never settled after undo";
  }

  // The screw stands on the board again: in its hole, under the level root, pinning its board.
  void ExpectOnBoard(const std::string& name, glm::vec3 hole) {
    Screw& s = ScrewNamed(name);
    EXPECT_TRUE(s.enabled()) << name;
    EXPECT_EQ(s.transform().parent(), &Registry().transform()) << name;
    EXPECT_NEAR(glm::distance(s.transform().position(), hole), 0.0f, 1e-4f) << name;
    auto* hinge = s.GetComponent<engine::HingeJoint2D>();
    EXPECT_TRUE(hinge->enabled()) << name;
    EXPECT_EQ(hinge->connectedBody(), s.JointRb.get()) << name;
  }

  bool Held(const std::vector<Slot>& slots, const std::string& name) {
    for (const Slot& slot : slots)
      if (slot.TileToPlace && slot.TileToPlace->name == name) return true;
    return false;
  }

  engine::Button& UndoButton() { return *Game().undoBtn; }
};

TEST_F(UndoTest, BoxMoveReturnsTheScrewAndFreesItsSlot) {
  PlayLevelText(kHangingLevel);
  const glm::vec3 hole = ScrewNamed("r0").transform().position();
  EXPECT_FALSE(UndoButton().interactable()) << "nothing to undo at start";
  Move("r0");
  ASSERT_TRUE(Held(Board().CurrentBox()->Tiles, "r0"));
  EXPECT_TRUE(UndoButton().interactable());
  const int undos = GeneralDataManager::Undo();
  Undo();
  ExpectOnBoard("r0", hole);
  EXPECT_FALSE(Held(Board().CurrentBox()->Tiles, "r0"));
  EXPECT_EQ(GeneralDataManager::Undo(), undos - 1);
  Move("r0");  // the freed slot takes it again
  EXPECT_TRUE(Held(Board().CurrentBox()->Tiles, "r0"));
}

TEST_F(UndoTest, WaitingMoveAndFallenBoardComeBack) {
  PlayLevelText(kHangingLevel);
  engine::GameObject& hang = ScrewNamed("b0").JointRb->gameObject();
  const glm::vec3 boardAt = hang.transform().position();
  const glm::vec3 hole = ScrewNamed("b0").transform().position();
  Move("b0");  // blue while red is served: to the waiting row, and "hang" falls
  ASSERT_TRUE(Held(Board().ExtraSlots, "b0"));
  ASSERT_TRUE(RunUntil([&] { return !hang.activeSelf(); }, 400)) << "the board falls out of the play area";

  Undo();
  ExpectOnBoard("b0", hole);
  EXPECT_FALSE(Held(Board().ExtraSlots, "b0"));
  EXPECT_TRUE(hang.activeSelf());
  EXPECT_NEAR(glm::distance(hang.transform().position(), boardAt), 0.0f, 1e-4f);
  EXPECT_EQ(hang.GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Dynamic);
  Frames(50);
  EXPECT_NEAR(glm::distance(hang.transform().position(), boardAt), 0.0f, 0.05f) << "pinned again, it hangs";
}

// Undo while the undone screw is still lifting or flying: it must not land in the slot
// that undo has freed, or the box would close around a screw that is back on the board.
TEST_F(UndoTest, UndoStopsAScrewStillOnItsWay) {
  struct Case {
    const char* when;
    int framesAfterTouch;
  };
  // The lift takes 15 frames; a flight of one second outlasts the undo.
  for (const Case c : {Case{"lifting", 3}, Case{"flying", 20}}) {
    SCOPED_TRACE(c.when);
    PlayLevelText(kHangingLevel);
    Board().moveSpeed = 1.0f;
    GeneralDataManager::Undo(1);
    const glm::vec3 hole = ScrewNamed("r0").transform().position();
    Move("r1");
    Touch(ScrewNamed("r0"));
    Frames(c.framesAfterTouch);
    ASSERT_EQ(ScrewNamed("r0").transform().parent(), nullptr) << "neither on the board nor landed";
    Undo();
    Frames(100);  // longer than any flight
    ExpectOnBoard("r0", hole);
    EXPECT_EQ(Board().CurrentTileIndex, 0) << "the box never closed without it";
    EXPECT_FALSE(Held(Board().CurrentBox()->Tiles, "r0"));
    Move("r0");
    ASSERT_TRUE(RunUntil([&] { return Board().CurrentTileIndex == 1; }, 200)) << "and it can still fill the box";
  }
}

TEST_F(UndoTest, ScrewInTheSecondBoxLeavesNoReservationBehind) {
  PlayLevelText(kHangingLevel);
  Board().AddSecondBox();
  ASSERT_TRUE(RunUntil([] { return IsSettled(); }));
  Move("b1");
  ASSERT_TRUE(Held(Board().SecondBoxTile->Tiles, "b1"));
  Undo();
  EXPECT_FALSE(Held(Board().SecondBoxTile->Tiles, "b1"));
  for (const char* name : {"r0", "r1", "b1", "b0"}) Move(name);
  EXPECT_TRUE(RunUntil([&] { return Board().CompletePanel->activeSelf(); })) << "both boxes filled and closed";
}

TEST_F(UndoTest, NothingToUndoOpensThePurchasePopup) {
  PlayLevelText(PlankLevel({{"Red", 2}, {"Blue", 2}}, {{"Red"}, {"Red"}, {"Blue"}, {"Blue"}}));
  Game().Undo();
  EXPECT_TRUE(Game().UndoPurchaseObject->activeSelf()) << "no move yet";
  Game().UndoPurchaseObject->SetActive(false);

  Move("s0");
  Move("s1");  // the box closes: undo cannot reach back past it
  ASSERT_TRUE(RunUntil([&] { return Board().CurrentTileIndex == 1; }));
  EXPECT_TRUE(Registry().lastData.empty());
  EXPECT_FALSE(UndoButton().interactable());

  Move("s2");
  GeneralDataManager::Undo(0);
  Game().Undo();
  EXPECT_TRUE(Game().UndoPurchaseObject->activeSelf()) << "no undo left";
  Frames(60);
  EXPECT_TRUE(Held(Board().CurrentBox()->Tiles, "s2")) << "nothing was undone";
}

}  // namespace
