// The editor's edits on the level data: each keeps the level whole and undoable, and the
// loader, reading what the editor writes, gets back exactly the level that was built.

#include <gtest/gtest.h>

#include "editor/EditorCheck.h"
#include "editor/LevelEdit.h"
#include "editor/EditorLevels.h"
#include "puzzle/LevelGeometry.h"
#include "puzzle/LevelLoader.h"

namespace {

// Each test builds a level through LevelEdit's own edits and then judges the LevelData that
// level() exposes. Some read its fields directly. Others pass the level to CheckLevel, which
// returns the written text and, if a rule is broken, a fault with its site and index. The screws,
// boards and boxes refer to each other by position in their vectors, so much of what is tested is
// that these numbers stay right after an edit.
TEST(LevelEdit, ABuiltLevelIsWrittenAndReadBackAsBuilt) {
  LevelEdit edit;
  BuildSmallLevel(edit);
  const LevelData& level = edit.level();
  ASSERT_EQ(level.boards.size(), 3u);
  ASSERT_EQ(level.screws.size(), 9u);
  ASSERT_EQ(level.boxes.size(), 3u);
  // The tie is stored at both ends: screw 0 names 4 and screw 4 names 0. The field is optional, so
  // a rope to screw 0 is not the same as no rope.
  EXPECT_EQ(level.screws[0].rope, 4u);
  EXPECT_EQ(level.screws[4].rope, 0u);

  const EditorCheck check = CheckLevel(level);
  // fault is dereferenced only when the assertion fails, because gtest evaluates the streamed
  // message only then.
  ASSERT_TRUE(check.ok()) << check.fault->message;
  const LevelResult read = ParseLevel(check.text, "built");
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(*read.level(), level);
}

TEST(LevelEdit, ABoardCarriesItsScrewsWhenMovedTurnedOrResized) {
  LevelEdit edit;
  BuildSmallLevel(edit);
  edit.MoveBoard(1, {0.5f, 0.25f});
  edit.RotateBoard(1, 30.0f);
  edit.ResizeBoard(1, 1.2f);
  const LevelData& level = edit.level();
  // All screws are checked, not just those of board 1, so an edit that shifted another board's
  // screws would fail too. Holes are kept in board coordinates and screws in world coordinates, so
  // the two must agree after BoardToWorld, within float rounding.
  for (const ScrewData& s : level.screws) {
    const BoardData& b = level.boards[s.board];
    EXPECT_LT(glm::length(s.position - BoardToWorld(b, b.holes[s.hole])), 1e-5f) << s.name;
  }
  EXPECT_TRUE(CheckLevel(level).ok());
}

TEST(LevelEdit, DeletingRenumbersWhatNamesTheScrewsAfterIt) {
  LevelEdit edit;
  BuildSmallLevel(edit);
  // Screw 8 becomes the key and screw 6 its lock. Once screws 0-2 are gone these are screws 5 and
  // 3, which is why screws[5] must name 3 below.
  edit.SetGoldenKey(8, 6);
  edit.DeleteBoard(0);  // screws 0-2 go, and the rope with screw 0
  const LevelData& level = edit.level();
  ASSERT_EQ(level.boards.size(), 2u);
  ASSERT_EQ(level.screws.size(), 6u);
  EXPECT_FALSE(level.screws[1].rope);  // was screw 4, tied to screw 0
  EXPECT_EQ(level.screws[5].ScrewGoldenLock, 3u);
  // Boards 1 and 2 have become 0 and 1, so a screw still naming board 2 was not renumbered.
  for (const ScrewData& s : level.screws) EXPECT_LT(s.board, 2u);

  // The key moves down from 5 to 4 and, with its lock gone, must stop being a key.
  edit.DeleteScrew(3);  // the key's lock
  EXPECT_FALSE(edit.level().screws[4].IsGoldenKey);
}

TEST(LevelEdit, UndoAndRedoStepThroughEveryEditAndAStrokeIsOneStep) {
  LevelEdit edit;
  // states[k] is a copy of the level after k undoable steps, starting with the empty level at 0.
  std::vector<LevelData> states{edit.level()};
  edit.AddBoard(kPlank, {0.0f, 0.0f});
  states.push_back(edit.level());
  edit.PinScrew({0.0f, 0.0f}, ScrewColor::Green);
  states.push_back(edit.level());
  // The five moves between BeginStroke and EndStroke add one entry to states, so they must also
  // undo and redo as one step.
  edit.BeginStroke();
  for (int k = 0; k < 5; ++k) edit.MoveBoard(0, {0.1f, 0.0f});
  edit.EndStroke();
  states.push_back(edit.level());
  edit.SetIce(0, 2);
  states.push_back(edit.level());

  // The test compares before it decrements, so with five states k runs 3, 2, 1, 0 and the unsigned
  // counter is never used after wrapping.
  for (std::size_t k = states.size() - 1; k-- > 0;) {
    edit.Undo();
    EXPECT_EQ(edit.level(), states[k]) << "after undoing to step " << k;
  }
  // Four undos must use up the history. A stroke stored as five steps would still have some left.
  EXPECT_FALSE(edit.CanUndo());
  for (std::size_t k = 1; k < states.size(); ++k) {
    edit.Redo();
    EXPECT_EQ(edit.level(), states[k]) << "after redoing to step " << k;
  }
  EXPECT_FALSE(edit.CanRedo());
}

TEST(LevelEdit, AnEditThatChangesNothingLeavesNoStep) {
  LevelEdit edit;
  edit.AddBoard(kPlank, {0.0f, 0.0f});
  const auto revision = edit.revision();
  edit.SetGlass(0, false);
  edit.MoveBoard(0, {0.0f, 0.0f});
  edit.MoveBoard(7, {1.0f, 0.0f});  // no such board
  EXPECT_EQ(edit.revision(), revision);
  // One undo must remove the board itself. If one of the three edits above had recorded a step,
  // the undo would take back that step and the board would remain.
  edit.Undo();
  EXPECT_TRUE(edit.level().boards.empty());
}

TEST(LevelEdit, ScrewsGoOnlyWhereAHoleFitsAndIsFree) {
  LevelEdit edit;
  edit.AddBoard(kPlank, {0.0f, 0.0f});
  EXPECT_TRUE(edit.PinScrew({0.0f, 0.0f}, ScrewColor::Red));
  EXPECT_FALSE(edit.PinScrew({0.05f, 0.0f}, ScrewColor::Red)) << "the hole there is taken";
  EXPECT_FALSE(edit.PinScrew({1.1f, 0.0f}, ScrewColor::Red)) << "a hole there would cross the edge";
  EXPECT_FALSE(edit.PinScrew({3.0f, 3.0f}, ScrewColor::Red)) << "no board there";
  EXPECT_FALSE(edit.AddHole(0, {0.3f, 0.0f})) << "it would overlap the screw's hole";
  EXPECT_TRUE(edit.AddHole(0, {0.7f, 0.0f}));
  // One hole came with the pinned screw and one from AddHole, so the refused attempts left none
  // behind.
  EXPECT_EQ(edit.level().boards[0].holes.size(), 2u);
}

TEST(LevelEdit, BoardsThatMeetGoOnSeparateBandsAndLayerStepsKeepThemApart) {
  LevelEdit edit;
  edit.AddBoard(kPlank, {0.0f, 0.0f});
  edit.AddBoard(kPlank, {0.5f, 0.3f});
  edit.AddBoard(kPlank, {0.0f, 3.0f});
  // This reference stays bound to the edited level, so the expectations below see the orders after
  // each LayerBoard call.
  const auto& boards = edit.level().boards;
  EXPECT_NE(BoardLayerForOrder(boards[0].sortingOrder), BoardLayerForOrder(boards[1].sortingOrder));
  EXPECT_EQ(boards[2].sortingOrder, boards[0].sortingOrder) << "a board that meets none starts at the bottom";
  // The board placed over board 0 started one step above it, so a single step down lands on the
  // same order.
  edit.LayerBoard(1, -1);
  EXPECT_EQ(boards[1].sortingOrder, boards[0].sortingOrder);
  // Nine steps up must end on kTopOrder exactly and go no further.
  for (int k = 0; k < 9; ++k) edit.LayerBoard(1, 1);
  EXPECT_EQ(boards[1].sortingOrder, LevelEdit::kTopOrder);
}

TEST(LevelEdit, FittedBoxesTakeEachColourExactlyStarsIncluded) {
  struct Case {
    int plain, stars;
    std::vector<int> capacities;
  };
  // The capacities add up to plain plus stars in each row, in box order: 5 screws give 3 + 2, 6
  // plain and 1 star give 3 + 4, and 8 give 3 + 3 + 2.
  const Case cases[] = {{3, 0, {3}}, {4, 0, {4}}, {5, 0, {3, 2}}, {6, 1, {3, 4}}, {2, 2, {4}}, {8, 0, {3, 3, 2}}};
  for (const Case& c : cases) {
    LevelEdit edit;
    // The board is 8 units wide so that up to eight screws, 0.8 apart from x = -3.5 to 2.1, each
    // find room for a hole.
    edit.AddBoard({{-4.0f, -1.0f}, {4.0f, -1.0f}, {4.0f, 1.0f}, {-4.0f, 1.0f}}, {0.0f, 0.0f});
    for (int k = 0; k < c.plain + c.stars; ++k) {
      const auto screw = edit.PinScrew({-3.5f + 0.8f * static_cast<float>(k), 0.0f}, ScrewColor::Pink);
      ASSERT_TRUE(screw);
      // The first screws pinned are the ones that become stars.
      if (k < c.stars) edit.SetStar(*screw, true);
    }
    edit.FitBoxes();
    std::vector<int> capacities;
    std::size_t starSlots = 0;
    for (const BoxData& box : edit.level().boxes) {
      capacities.push_back(box.capacity);
      starSlots += box.starSlots.size();
    }
    EXPECT_EQ(capacities, c.capacities) << c.plain << " plain, " << c.stars << " stars";
    // Only the total of star slots over the boxes is checked, not which box holds them.
    EXPECT_EQ(starSlots, static_cast<std::size_t>(c.stars));
    const EditorCheck check = CheckLevel(edit.level());
    EXPECT_TRUE(check.ok()) << check.fault->message;
  }
}

TEST(LevelEdit, FittedBoxesServeTheColoursInTurn) {
  LevelEdit edit;
  BuildSmallLevel(edit);
  std::vector<ScrewColor> order;
  for (const BoxData& box : edit.level().boxes) order.push_back(box.screwColor);
  EXPECT_EQ(order, (std::vector<ScrewColor>{ScrewColor::Yellow, ScrewColor::Red, ScrewColor::Blue}));
}

TEST(EditorCheck, TheLoadersFaultIsPinnedOnTheObjectItNames) {
  struct Case {
    const char* message;
    FaultSite site;
    std::size_t index;
  };
  // The first index in the path decides, so boards[12].holes[0] gives board 12 and not hole 0. A
  // path without an index, or a message without a path, falls to the level or the waiting row with
  // index 0, even if it speaks of screws or boxes.
  const Case cases[] = {
      {"screws[4].board: no board named \"b9\"", FaultSite::Screw, 4},
      {"boards[12].holes[0]: the hole does not fit", FaultSite::Board, 12},
      {"boxes[0].capacity: 5 is more than 4", FaultSite::Box, 0},
      {"freeHoles[2]: over a screw", FaultSite::FreeHole, 2},
      {"waitingRow.open: 9 is more than the slots", FaultSite::WaitingRow, 0},
      {"boards: at least one board is needed", FaultSite::Level, 0},
      {"the Red screws fill 4 slots, the boxes have 3", FaultSite::Level, 0},
  };
  for (const Case& c : cases) {
    const EditorFault fault = FaultAt(c.message);
    EXPECT_EQ(fault.site, c.site) << c.message;
    EXPECT_EQ(fault.index, c.index) << c.message;
    EXPECT_EQ(fault.message, c.message);
  }
}

TEST(EditorCheck, ABrokenRuleIsShownOnTheBoardAtFault) {
  LevelEdit edit;
  BuildSmallLevel(edit);
  edit.MoveBoard(1, {0.0f, 1.5f});  // onto board 0, on its band
  edit.LayerBoard(1, -1);
  const EditorCheck check = CheckLevel(edit.level());
  ASSERT_FALSE(check.ok());
  // Only the kind of object is checked, not which of the two boards is named.
  EXPECT_EQ(check.fault->site, FaultSite::Board) << check.fault->message;
}

TEST(EditorCheck, ANewLevelIsRefusedForItsMissingBoards) {
  // The temporary LevelEdit lives until the end of this statement, so the check can read its level
  // but must not refer to it afterwards.
  const EditorCheck check = CheckLevel(LevelEdit().level());
  ASSERT_FALSE(check.ok());
  EXPECT_EQ(check.fault->site, FaultSite::Level);
}

}  // namespace
