// Ice, locks and bombs change only on moves made while their screw is uncovered: one ice
// layer breaks, every lock toggles, every bomb counts down and loses the level at zero.
// A touch refused by ice or a closed lock is no move, and undo leaves obstacles as they are.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PuzzleFixture.h"
#include "app/Automation.h"
#include "platform/Animator.h"
#include "puzzle/Bomb.h"
#include "puzzle/Freeze.h"
#include "puzzle/Level_Controller.h"
#include "puzzle/LockScrew.h"

namespace {

// "lid", pinned at its centre by t0, lies over i0 on "base".
constexpr const char* kIceLevel = R"({
  "boxes": [ { "screwColor": "Blue", "capacity": 3 }, { "screwColor": "Red", "capacity": 3 } ],
  "boards": [
    { "name": "base", "sortingOrder": 1, "outline": [[-4, -3], [4, -3], [4, 3], [-4, 3]] },
    { "name": "lid", "sortingOrder": 6, "position": [0, -1.5], "outline": [[-1.2, -0.6], [1.2, -0.6], [1.2, 0.6], [-1.2, 0.6]] }
  ],
  "screws": [
    { "name": "t0", "screwColor": "Blue", "board": "lid", "position": [0, -1.5] },
    { "name": "i0", "screwColor": "Red", "board": "base", "position": [-0.7, -1.5], "Isice": true, "iceLayers": 2 },
    { "name": "b0", "screwColor": "Blue", "board": "base", "position": [-3, 2] },
    { "name": "b1", "screwColor": "Blue", "board": "base", "position": [3, 2] },
    { "name": "r0", "screwColor": "Red", "board": "base", "position": [-3, -2.5] },
    { "name": "r1", "screwColor": "Red", "board": "base", "position": [3, -2.5] }
  ]
})";

// l0 and l1 are uncovered; c0 lies under "lid".
constexpr const char* kLockLevel = R"({
  "boxes": [ { "screwColor": "Red", "capacity": 3 }, { "screwColor": "Green", "capacity": 3 } ],
  "boards": [
    { "name": "base", "sortingOrder": 1, "outline": [[-4, -3], [4, -3], [4, 3], [-4, 3]] },
    { "name": "lid", "sortingOrder": 6, "position": [0, -1.5], "outline": [[-1.2, -0.6], [1.2, -0.6], [1.2, 0.6], [-1.2, 0.6]] }
  ],
  "screws": [
    { "name": "t0", "screwColor": "Red", "board": "lid", "position": [0, -1.5] },
    { "name": "c0", "screwColor": "Green", "board": "base", "position": [-0.7, -1.5], "Islock": true },
    { "name": "l0", "screwColor": "Green", "board": "base", "position": [-1.5, 1], "Islock": true },
    { "name": "l1", "screwColor": "Green", "board": "base", "position": [1.5, 1], "Islock": true, "DefaultLock": true },
    { "name": "x0", "screwColor": "Red", "board": "base", "position": [-3, 2] },
    { "name": "x1", "screwColor": "Red", "board": "base", "position": [3, 2] }
  ]
})";

// With a single board nothing is covered, so the bomb counts from the first move. Its 3 moves
// match the three red screws, which can use them up without touching k0.
constexpr const char* kBombLevel = R"({
  "boxes": [ { "screwColor": "Red", "capacity": 3 }, { "screwColor": "Blue", "capacity": 3 } ],
  "boards": [ { "name": "base", "sortingOrder": 1, "outline": [[-4, -3], [4, -3], [4, 3], [-4, 3]] } ],
  "screws": [
    { "name": "k0", "screwColor": "Blue", "board": "base", "position": [0, 0], "isBomb": true, "remainmove": 3 },
    { "name": "r0", "screwColor": "Red", "board": "base", "position": [-3, 2] },
    { "name": "r1", "screwColor": "Red", "board": "base", "position": [0, 2] },
    { "name": "r2", "screwColor": "Red", "board": "base", "position": [3, 2] },
    { "name": "b0", "screwColor": "Blue", "board": "base", "position": [-3, -2] },
    { "name": "b1", "screwColor": "Blue", "board": "base", "position": [3, -2] }
  ]
})";

// One of each obstacle, all uncovered, so a single move changes all three. The red box holds two,
// so taking x0 alone does not fill it.
constexpr const char* kEveryObstacleLevel = R"({
  "boxes": [ { "screwColor": "Red", "capacity": 2 }, { "screwColor": "Blue", "capacity": 3 } ],
  "boards": [ { "name": "base", "sortingOrder": 1, "outline": [[-4, -3], [4, -3], [4, 3], [-4, 3]] } ],
  "screws": [
    { "name": "i0", "screwColor": "Blue", "board": "base", "position": [-2, 0], "Isice": true, "iceLayers": 3 },
    { "name": "l0", "screwColor": "Blue", "board": "base", "position": [0, 0], "Islock": true },
    { "name": "k0", "screwColor": "Blue", "board": "base", "position": [2, 0], "isBomb": true, "remainmove": 5 },
    { "name": "x0", "screwColor": "Red", "board": "base", "position": [-3, 2] },
    { "name": "x1", "screwColor": "Red", "board": "base", "position": [3, 2] }
  ]
})";

// Tests make real moves through Move, which waits for the board to rest, and use a bare Touch
// followed by some frames where the touch should be refused. The other helpers read an obstacle's
// state from the objects that hold it.
class ObstaclesTest : public PuzzleTest {
 protected:
  // Taps the screw and runs until the board is at rest again.
  void Move(const std::string& name) {
    Touch(ScrewNamed(name));
    // A failed ASSERT leaves only this helper, so the calling test carries on with its next line.
    ASSERT_TRUE(RunUntil([] { return IsSettled(); })) << "never settled after " << name;
  }

  // The number of layers is the number of parts left in the list. This is also asked after the
  // last layer breaks, so freezeobj and its Freeze must still exist then.
  int IceLayers(const std::string& name) {
    return static_cast<int>(ScrewNamed(name).freezeobj->GetComponent<Freeze>()->freezepart.size());
  }

  // The lock state is held in three places, the screw, the LockScrew and the animator, and each
  // call checks that they agree. It needs a live LockObj, so it must not be called for a screw
  // whose padlock has come off.
  bool Closed(const std::string& name) {
    Screw& screw = ScrewNamed(name);
    // The padlock shows what the screw goes by.
    EXPECT_EQ(screw.LockObj->GetComponent<engine::Animator>()->GetBool("IsLocked"), screw.DefaultLock) << name;
    EXPECT_EQ(screw.LockObj->GetComponent<LockScrew>()->defultLock, screw.DefaultLock) << name;
    return screw.DefaultLock;
  }

  // A taken screw is disabled but can still be found by name, so this works before and after the
  // move.
  bool OnBoard(const std::string& name) { return ScrewNamed(name).enabled(); }

  // Takes t0, which pins the lid, and waits for the lid to fall clear of `under`.
  void DropLid(const std::string& under) {
    Move("t0");
    // The cover is waited for on its own, because the steps that follow depend on the screw being
    // uncovered and not just on the board being at rest.
    ASSERT_TRUE(RunUntil([&] { return !ScrewNamed(under).IsCovered(); })) << under << " stays covered";
  }
};

TEST_F(ObstaclesTest, IceBreaksOneLayerPerMoveOnlyWhileUncovered) {
  PlayLevelText(kIceLevel);
  ASSERT_TRUE(ScrewNamed("i0").IsCovered());
  EXPECT_EQ(IceLayers("i0"), 2);
  Move("b0");
  EXPECT_EQ(IceLayers("i0"), 2) << "covered ice keeps its layers";
  // Whether a move counts for the ice depends on the cover at the time of the move. Taking t0 is
  // itself a move, but i0 was still covered when it was made.
  DropLid("i0");
  EXPECT_EQ(IceLayers("i0"), 2) << "the lid was still over it when t0 was taken";

  Touch(ScrewNamed("i0"));
  // Thirty frames give a wrongly accepted touch time to show before the checks.
  Frames(30);
  EXPECT_TRUE(OnBoard("i0")) << "frozen";
  EXPECT_EQ(IceLayers("i0"), 2) << "a refused touch is no move";

  // From here i0 is uncovered, so b1 takes the ice from 2 layers to 1 and r0 takes it from 1 to 0.
  Move("b1");
  EXPECT_EQ(IceLayers("i0"), 1);
  EXPECT_TRUE(ScrewNamed("i0").Isice);
  Move("r0");
  EXPECT_EQ(IceLayers("i0"), 0);
  EXPECT_FALSE(ScrewNamed("i0").Isice) << "thawed with its last layer";
  Move("i0");
  EXPECT_FALSE(OnBoard("i0"));
}

TEST_F(ObstaclesTest, UncoveredLocksToggleTogetherOnEveryMove) {
  PlayLevelText(kLockLevel);
  // The authored value is the state before the first toggle at start.
  EXPECT_TRUE(Closed("l0")) << "authored DefaultLock false";
  EXPECT_FALSE(Closed("l1")) << "authored DefaultLock true";
  // c0 is written like l0, without a DefaultLock, and is closed too, so the toggle at start
  // reaches covered locks, unlike the toggles made by moves.
  EXPECT_TRUE(Closed("c0"));

  Move("x0");
  EXPECT_FALSE(Closed("l0"));
  EXPECT_TRUE(Closed("l1"));
  EXPECT_TRUE(Closed("c0")) << "a covered lock stays as it is";

  Touch(ScrewNamed("l1"));
  Frames(30);
  EXPECT_TRUE(OnBoard("l1")) << "closed";
  EXPECT_FALSE(Closed("l0")) << "a refused touch is no move";

  // The refused touch in between did not shift the rhythm: this second move puts both locks back
  // to their state at the start.
  Move("x1");
  EXPECT_TRUE(Closed("l0"));
  EXPECT_FALSE(Closed("l1"));

  Move("l1");
  EXPECT_FALSE(OnBoard("l1")) << "an open lock comes off and its screw is taken in the same touch";
  EXPECT_FALSE(ScrewNamed("l1").Islock);
  EXPECT_FALSE(ScrewNamed("l1").LockObj) << "the padlock is gone";
  // Taking l1 is a move like any other, so l0, closed after x1, opens again.
  EXPECT_FALSE(Closed("l0"));
}

struct BombCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters and digits.
  const char* what;
  std::vector<std::string> moves;
  int counterAfter;  // of k0
  bool lost;
};

// Adds the parameter to the obstacle fixture, so the cases can use its Move and other helpers.
class BombTest : public ObstaclesTest, public testing::WithParamInterface<BombCase> {};

TEST_P(BombTest, CountsMovesDownAndLosesAtZero) {
  PlayLevelText(kBombLevel);
  for (const std::string& name : GetParam().moves) {
    // Checked before each move, so a loss that comes too early fails even when the final state is
    // right.
    EXPECT_FALSE(Lost()) << "before " << name;
    // The losing move also goes through here, so the board has to settle after a loss as well.
    Move(name);
  }
  Screw& bomb = ScrewNamed("k0");
  EXPECT_EQ(bomb.remainmove, GetParam().counterAfter);
  EXPECT_EQ(Lost(), GetParam().lost);
  // Which check applies depends on whether the screw still carries its bomb, which it loses when
  // it is taken.
  if (bomb.isBomb) {
    const Bomb& counter = *bomb.BombObj->GetComponent<Bomb>();
    // The counts here have a single figure, so the ones digit alone shows the number and the count
    // itself picks the sprite.
    EXPECT_EQ(counter.ones->sprite(), counter.digits[static_cast<std::size_t>(bomb.remainmove)]) << "shows the count";
  } else {
    EXPECT_FALSE(bomb.BombObj) << "the bomb is gone";
  }
}

// In the first case the count goes 3, 2, 1, 0 and the level is lost. In the second it stands at 1
// when k0 is taken; that move does not count against the bomb, and r2 no longer reaches it, so it
// stays at 1.
INSTANTIATE_TEST_SUITE_P(Cases, BombTest,
                         testing::Values(BombCase{"LeftOnTheBoard", {"r0", "r1", "r2"}, 0, true},
                                         BombCase{"TakenBeforeTheThirdMove", {"r0", "r1", "k0", "r2"}, 1, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ObstaclesTest, UndoLeavesObstaclesAsTheyAre) {
  PlayLevelText(kEveryObstacleLevel);
  Move("x0");
  // Taking x0 has toggled the lock once. The state is kept and compared later, since what matters
  // is that undo does not change it.
  const bool closed = Closed("l0");
  ASSERT_EQ(IceLayers("i0"), 2);
  ASSERT_EQ(ScrewNamed("k0").remainmove, 4);

  // The undo is asked of the controller directly, with no touch involved.
  Level_Controller::Inst()->UndoLastAction();
  ASSERT_TRUE(RunUntil([] { return IsSettled(); }));
  ASSERT_TRUE(OnBoard("x0")) << "the move is undone";
  // The ice was 3 and the bomb 5 before the move. Undo must neither give those back nor count as a
  // further move, which would leave 1 and 3.
  EXPECT_EQ(IceLayers("i0"), 2);
  EXPECT_EQ(Closed("l0"), closed);
  EXPECT_EQ(ScrewNamed("k0").remainmove, 4);
}

}  // namespace
