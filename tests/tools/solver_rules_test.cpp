// The solver's rules on small levels: which taps are moves, where a screw goes, when the
// level is won or lost, and what the obstacles do; then the search and its measures; then
// the same for challenge mode's free holes and screwdriver.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Challenge.h"
#include "Puzzle.h"
#include "Solutions.h"
#include "Solver.h"
#include "Winnable.h"
#include "puzzle/LevelLoader.h"

namespace {

// A bottom plank with three screws (b0, b1, b2 at x = -1.5, 0, 1.5) under a top plank over
// the middle one, pinned by t0 and t1 (at x = -0.6 and 0.6, 0.9 above). `screws` gives the
// five screws' extra fields in that order; `boxes` the boxes.
std::string TwoPlanks(const std::vector<std::string>& extras, const std::string& boxes, int open = 5) {
  // The three lists and `extras` run in step, one entry for each screw, so `extras` must hold
  // five. The top plank spans x -1.1 to 1.1 and y -0.3 to 0.7, which covers b1 at the origin and
  // leaves b0 and b2 at x -1.5 and 1.5 free from the start.
  const char* names[] = {"b0", "b1", "b2", "t0", "t1"};
  const char* places[] = {"[-1.5, 0]", "[0, 0]", "[1.5, 0]", "[-0.6, 0.2]", "[0.6, 0.2]"};
  const char* boards[] = {"low", "low", "low", "top", "top"};
  std::string screws;
  for (int i = 0; i < 5; ++i) {
    if (i) screws += ",\n";
    // The extra fields bring no comma of their own, so one is put before them here when there are
    // any.
    screws += std::string("{\"name\": \"") + names[i] + "\", \"board\": \"" + boards[i] + "\", \"position\": " +
              places[i] + (extras[i].empty() ? "" : ", " + extras[i]) + "}";
  }
  // The row has seven slots whatever the case, and `open` sets how many of them can be used. The
  // order of the boxes counts: the first is filled before the next one takes screws.
  return R"({"waitingRow": {"slots": 7, "open": )" + std::to_string(open) + R"(}, "boxes": [)" + boxes + R"(],
    "boards": [
      {"name": "low", "sortingOrder": 1, "outline": [[-2.2, -0.5], [2.2, -0.5], [2.2, 0.5], [-2.2, 0.5]]},
      {"name": "top", "sortingOrder": 7, "position": [0, 0.2],
       "outline": [[-1.1, -0.5], [1.1, -0.5], [1.1, 0.5], [-1.1, 0.5]]}],
    "screws": [)" + screws + "]}";
}

// Reads the level through the game's own parser, so a case with bad JSON fails here with the
// parser's message. A failure is recorded without stopping, because gtest's ASSERT macros cannot
// be used in a function that returns a value; the caller then gets a puzzle that may be without
// screws and has to check for that.
solver::Puzzle PuzzleOf(const std::string& json) {
  const LevelResult read = ParseLevel(json, "test");
  EXPECT_TRUE(read.ok()) << read.error();
  solver::Puzzle puzzle;
  std::string why;
  if (read.ok()) EXPECT_TRUE(solver::Puzzle::FromLevel(*read.level(), puzzle, why)) << why;
  return puzzle;
}

// The solver names screws by index and the tables by name. An unknown name fails the test and
// gives 0, which is a usable index as long as the puzzle has a screw.
int Index(const solver::Puzzle& puzzle, const std::string& name) {
  for (std::size_t i = 0; i < puzzle.screws.size(); ++i)
    if (puzzle.screws[i].name == name) return static_cast<int>(i);
  ADD_FAILURE() << "no screw " << name;
  return 0;
}

// Pieces of JSON without an outer comma, so that further fields can be joined on with a comma in
// front.
const std::string kRed = R"("screwColor": "Red")", kBlue = R"("screwColor": "Blue")";

// One level and the taps played on it. The last tap is kept apart because it is first asked about
// and then made only if it is a move, so a case can also say that a tap must be refused.
struct RuleCase {
  const char* what;
  std::vector<std::string> extras;  // b0 b1 b2 t0 t1
  std::string boxes;
  int open;
  std::vector<std::string> taps;   // all but the last must be moves
  std::string last;                // tapped last, or checked untappable when `lastIsMove` is false
  bool lastIsMove;
  solver::Outcome outcome;         // after the last tap (or after `taps` when it is no move)
};

// Plays each case from a fresh start. Timed obstacles count moves: a bomb with 2 moves left on b0
// goes to 1 after t0 and goes off after b2, and two layers of ice on b2 are gone after t0 and b0.
// The move that uncovers a screw does not count against it, so a bomb with 1 move left on b1
// outlives t1 and can still be taken.
TEST(PuzzleRulesTest, TapsRoutingAndObstacles) {
  const std::string redBlue = R"({"screwColor": "Red", "capacity": 3}, {"screwColor": "Blue", "capacity": 2})";
  // Three red and two blue screws fill the two boxes exactly. With two open slots, t1 waits while
  // b0, b2 and t0 fill the red box; the blue box then pulls t1 in, and b1 completes it for the
  // win.
  const std::vector<std::string> plain = {kRed, kBlue, kRed, kRed, kBlue};
  const RuleCase cases[] = {
      {"a screw under a board is no move", plain, redBlue, 5, {}, "b1", false, solver::Outcome::Playing},
      {"the board's last screw frees it", plain, redBlue, 5, {"t0", "t1"}, "b1", true, solver::Outcome::Playing},
      {"the right order wins", plain, redBlue, 5, {"t0", "b0", "b2", "t1"}, "b1", true, solver::Outcome::Won},
      {"filling the last open waiting slot loses", plain, redBlue, 2, {"t1"}, "t0", true, solver::Outcome::Playing},
      {"one waiting screw with two open slots still wins", plain, redBlue, 2, {"t1", "b0", "b2", "t0"}, "b1", true,
       solver::Outcome::Won},
      {"the next box pulls its waiting screws", plain, redBlue, 3, {"t1", "t0", "b0", "b2"}, "b1", true,
       solver::Outcome::Won},
      {"frozen: no move until enough uncovered moves", {kRed, kBlue, kRed + R"(, "Isice": true, "iceLayers": 2)", kRed, kBlue},
       redBlue, 5, {"t0"}, "b2", false, solver::Outcome::Playing},
      {"frozen: each uncovered move breaks a layer", {kRed, kBlue, kRed + R"(, "Isice": true, "iceLayers": 2)", kRed, kBlue},
       redBlue, 5, {"t0", "b0"}, "b2", true, solver::Outcome::Playing},
      {"a lock closed at the start is no move", {kRed + R"(, "Islock": true)", kBlue, kRed, kRed, kBlue}, redBlue, 5,
       {}, "b0", false, solver::Outcome::Playing},
      {"a lock opens on the next move", {kRed + R"(, "Islock": true)", kBlue, kRed, kRed, kBlue}, redBlue, 5, {"t0"},
       "b0", true, solver::Outcome::Playing},
      {"a lock closes again on the move after", {kRed + R"(, "Islock": true)", kBlue, kRed, kRed, kBlue}, redBlue, 5,
       {"t0", "b2"}, "b0", false, solver::Outcome::Playing},
      {"a bomb goes off on its last uncovered move", {kRed + R"(, "isBomb": true, "remainmove": 2)", kBlue, kRed, kRed, kBlue},
       redBlue, 5, {"t0"}, "b2", true, solver::Outcome::Lost},
      {"a bomb taken in time is defused", {kRed + R"(, "isBomb": true, "remainmove": 2)", kBlue, kRed, kRed, kBlue},
       redBlue, 5, {"t0", "b0", "b2", "t1"}, "b1", true, solver::Outcome::Won},
      {"a bomb under a board does not count", {kRed, kBlue + R"(, "isBomb": true, "remainmove": 1)", kRed, kRed, kBlue},
       redBlue, 5, {"b0", "b2", "t0", "t1"}, "b1", true, solver::Outcome::Won},
      {"a golden lock waits for its key", {kRed + R"(, "IsGoldenKey": true, "ScrewGoldenLock": "b2")", kBlue, kRed, kRed, kBlue},
       redBlue, 5, {}, "b2", false, solver::Outcome::Playing},
      {"the key opens its lock", {kRed + R"(, "IsGoldenKey": true, "ScrewGoldenLock": "b2")", kBlue, kRed, kRed, kBlue},
       redBlue, 5, {"b0"}, "b2", true, solver::Outcome::Playing},
      {"a rope lifts both ends", {kRed + R"(, "rope": "t0")", kBlue, kRed, kRed + R"(, "rope": "b0")", kBlue},
       redBlue, 5, {"b0", "b2", "t1"}, "b1", true, solver::Outcome::Won},
      // As in the game: a rope lifts both ends or neither.
      {"a rope whose other end is covered lifts neither", {kRed + R"(, "rope": "b1")", kBlue + R"(, "rope": "b0")", kRed, kRed, kBlue},
       redBlue, 5, {}, "b0", false, solver::Outcome::Playing},
      {"a rope whose other end is locked lifts neither", {kRed + R"(, "rope": "b2")", kBlue, kRed + R"(, "rope": "b0", "Islock": true)", kRed, kBlue},
       redBlue, 5, {}, "b0", false, solver::Outcome::Playing},
      {"a rope whose other end is frozen lifts neither", {kRed + R"(, "rope": "b2")", kBlue, kRed + R"(, "rope": "b0", "Isice": true, "iceLayers": 1)", kRed, kBlue},
       redBlue, 5, {}, "b0", false, solver::Outcome::Playing},
      {"a rope lifts both once the other end is free", {kRed + R"(, "rope": "b1")", kBlue + R"(, "rope": "b0")", kRed, kRed, kBlue},
       redBlue, 5, {"t0", "t1", "b0"}, "b2", true, solver::Outcome::Won},
      {"the other end's key opens its lock", {kRed + R"(, "rope": "t0")", kBlue, kRed, kRed + R"(, "rope": "b0", "IsGoldenKey": true, "ScrewGoldenLock": "b2")", kBlue},
       redBlue, 5, {"b0"}, "b2", true, solver::Outcome::Playing},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.what);
    const solver::Puzzle puzzle = PuzzleOf(TwoPlanks(c.extras, c.boxes, c.open));
    // PuzzleOf has already reported the failure, and Index would have no screw to point at.
    if (puzzle.screws.empty()) continue;
    solver::PuzzleState state = solver::Start(puzzle);
    for (const std::string& name : c.taps) {
      // Checked before the tap, as a state reached through a refused tap would say nothing about
      // the rules. A failure here ends the whole test, not just this case.
      ASSERT_TRUE(solver::Tappable(puzzle, state, Index(puzzle, name))) << name;
      solver::Tap(puzzle, state, Index(puzzle, name));
    }
    const int last = Index(puzzle, c.last);
    EXPECT_EQ(solver::Tappable(puzzle, state, last), c.lastIsMove);
    // When the last tap is no move it is left out, and the outcome below is the one the earlier
    // taps led to.
    if (c.lastIsMove) solver::Tap(puzzle, state, last);
    EXPECT_EQ(state.outcome, c.outcome);
  }
}

TEST(SolverTest, FindsAWinAndTheLeastSlotsItNeeds) {
  // b0, b1 and b2 are red and t0 and t1 blue, so the red box cannot be filled before both blue
  // screws are out of the way.
  const solver::Puzzle puzzle = PuzzleOf(TwoPlanks(
      {kRed, kRed, kRed, kBlue, kBlue}, R"({"screwColor": "Red", "capacity": 3}, {"screwColor": "Blue", "capacity": 2})"));
  const solver::Difficulty d = solver::Measure(puzzle);
  ASSERT_TRUE(d.solved);
  // Both blue screws wait while the red box takes the red one under them: two in the row,
  // so three open slots.
  EXPECT_EQ(d.slotsNeeded, 3);
  // No ropes here, so each of the five screws takes a tap of its own.
  EXPECT_EQ(d.winLength, 5);
  std::string why;
  // The solution holds screw indices, while Replays takes names as the solutions file does, so
  // they are turned back first. Replaying checks the win apart from the search that found it.
  EXPECT_TRUE(solver::Replays(puzzle, [&] {
    std::vector<std::string> names;
    for (int s : d.solution) names.push_back(puzzle.screws[s].name);
    return names;
  }(), why)) << why;
  EXPECT_GT(d.greedyWin, 0.0);
  // Greedy play must win at least as often as random play on this level, and the line above keeps
  // both from passing at zero.
  EXPECT_LE(d.randomWin, d.greedyWin);
}

TEST(SolverTest, ProvesThatNoWinExists) {
  // Both blue screws hold the red ones' way, and one waiting slot loses at once.
  const solver::Puzzle puzzle = PuzzleOf(TwoPlanks(
      {kRed, kRed, kBlue, kBlue, kBlue}, R"({"screwColor": "Red", "capacity": 2}, {"screwColor": "Blue", "capacity": 3})",
      1));
  const solver::SearchResult result = solver::Search(puzzle, puzzle.openSlots);
  EXPECT_FALSE(result.win);
  // A missing win alone could also mean that the search gave up early; having exhausted the
  // positions is what makes it a proof.
  EXPECT_TRUE(result.exhausted);
  EXPECT_GT(result.deadEnds, 0);
}

TEST(SolverTest, ReplaysRefuseBadTaps) {
  const solver::Puzzle puzzle = PuzzleOf(TwoPlanks(
      {kRed, kBlue, kRed, kRed, kBlue}, R"({"screwColor": "Red", "capacity": 3}, {"screwColor": "Blue", "capacity": 2})"));
  // Three different refusals: a covered screw, a name the level lacks, and two good moves out of
  // the five a win needs.
  const struct {
    std::vector<std::string> taps;
    const char* says;
  } cases[] = {
      {{"b1"}, "cannot be taken"},
      {{"nope"}, "no screw named"},
      {{"t0", "b0"}, "unfinished"},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(solver::Replays(puzzle, c.taps, why));
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
  }
}

// Challenge mode. "plate" (p0, p1) has a third hole right over free hole 0; free hole 1 lies
// 0.25 from the empty hole of "bar" (q0, q1); "lid", drawn on top, covers p1 and is pinned
// by l0 and l1; free holes 2, 3 and 4 lie clear of every board.
constexpr const char* kChallengeLevel = R"({
  "ischellengemode": true,
  "boxes": [ { "screwColor": "Red", "capacity": 3 }, { "screwColor": "Red", "capacity": 3 } ],
  "boards": [
    { "name": "plate", "sortingOrder": 1, "position": [0, 1], "outline": [[-2, -0.7], [2, -0.7], [2, 0.7], [-2, 0.7]],
      "holes": [[-1.4, 0], [1.4, 0], [0, 0]] },
    { "name": "bar", "sortingOrder": 1, "position": [0, -1.5], "outline": [[-1.4, -0.5], [1.4, -0.5], [1.4, 0.5], [-1.4, 0.5]],
      "holes": [[-1, 0], [1, 0], [0.1, 0]] },
    { "name": "lid", "sortingOrder": 7, "position": [1.4, 1.3], "outline": [[-0.7, -0.55], [0.7, -0.55], [0.7, 0.55], [-0.7, 0.55]],
      "holes": [[-0.35, 0.2], [0.35, 0.2]] }
  ],
  "screws": [
    { "name": "p0", "screwColor": "Red", "board": "plate", "position": [-1.4, 1] },
    { "name": "p1", "screwColor": "Red", "board": "plate", "position": [1.4, 1] },
    { "name": "q0", "screwColor": "Red", "board": "bar", "position": [-1, -1.5] },
    { "name": "q1", "screwColor": "Red", "board": "bar", "position": [1, -1.5] },
    { "name": "l0", "screwColor": "Red", "board": "lid", "position": [1.05, 1.5] },
    { "name": "l1", "screwColor": "Red", "board": "lid", "position": [1.75, 1.5] }
  ],
  "freeHoles": [[0, 1], [0.35, -1.5], [-3.5, -3.5], [3.5, -3.5], [-3.5, 3.5]]
})";

// The counterpart of PuzzleOf for challenge levels, with the same way of failing: the error is
// recorded and an unfilled puzzle comes back, which the count of boards in the rules test catches.
solver::ChallengePuzzle ChallengeOf(const std::string& json) {
  const LevelResult read = ParseLevel(json, "test");
  EXPECT_TRUE(read.ok()) << read.error();
  solver::ChallengePuzzle puzzle;
  std::string why;
  if (read.ok()) {
    EXPECT_TRUE(solver::ChallengePuzzle::FromLevel(*read.level(), puzzle, why)) << why;
  }
  return puzzle;
}

// Each list of taps is replayed as a whole for its verdict, and the lists made of moves are then
// played again one by one to count the pins. A screw's name must be followed by the free hole it
// goes to, while a driver tap stands alone.
TEST(ChallengeRulesTest, HolesPinsAndTheScrewdriver) {
  const struct {
    const char* what;
    std::vector<std::string> taps;  // all must win or stop where `why` says
    const char* why;                // what the replay says; "" when the taps win
    // Every board starts on 2 pins. Parking p0 in hole 2 leaves the plate 1. Driving q0 into hole
    // 0 takes one from the bar and gives the plate a third, as the plate's empty hole lies at (0,
    // 1), right over that free hole.
    std::vector<int> pins;          // plate, bar, lid at the end, when the taps are all moves
  } cases[] = {
      {"a screw parks in a free hole clear of the boards", {"p0", "hole:2"}, "leave a board pinned", {1, 2, 2}},
      {"a board hole lined up over a free hole pins that board there", {"q0", "hole:0"}, "leave a board pinned",
       {3, 1, 2}},
      {"a screw is not driven through its own board's hole", {"p0", "hole:0"}, "p0 hole:0 is no move", {}},
      {"a board hole near but not lined up sends the screw back", {"p0", "hole:1"}, "p0 hole:1 is no move", {}},
      {"a free hole holding a screw takes no second", {"p0", "hole:2", "q0", "hole:2"}, "q0 hole:2 is no move", {}},
      {"a parked screw can be pulled out again", {"p0", "hole:2", "p0", "hole:3"}, "leave a board pinned", {1, 2, 2}},
      {"a board on one pin may swing its holes over a free hole", {"p0", "hole:2", "q0", "hole:0"},
       "q0 hole:0 is no move", {}},
      {"a board drawn above covers a screw", {"p1", "hole:2"}, "p1 hole:2 is no move", {}},
      {"a board on one pin may swing over a screw", {"l0", "hole:2", "p1", "hole:3"}, "p1 hole:3 is no move", {}},
      {"a fallen board covers nothing", {"l0", "hole:2", "l1", "hole:3", "p1", "hole:4"}, "leave a board pinned",
       {1, 2, 0}},
      {"the screwdriver takes a screw and its pin", {"driver:p0"}, "leave a board pinned", {1, 2, 2}},
      {"the screwdriver cannot reach a covered screw", {"driver:p1"}, "driver:p1 is no move", {}},
      {"every board down wins", {"driver:l0", "driver:l1", "q0", "hole:2", "q1", "hole:3", "p0", "hole:4", "driver:p1"},
       "", {0, 0, 0}},
      {"a screw tap needs the free hole it goes to", {"p0", "p1"}, "p0 is not followed by a free hole", {}},
      {"a hole the level lacks", {"p0", "hole:9"}, "p0 is not followed by a free hole", {}},
      {"a screw the level lacks", {"driver:x9"}, "no screw named x9", {}},
  };
  const solver::ChallengePuzzle puzzle = ChallengeOf(kChallengeLevel);
  ASSERT_EQ(puzzle.boards.size(), 3u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why;
    EXPECT_EQ(solver::ChallengeReplays(puzzle, c.taps, why), std::string(c.why).empty());
    if (*c.why) {
      EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
    // Cases with a refused tap list no pins, since playing them on would need a move the rules do
    // not allow.
    if (c.pins.empty()) continue;
    // The same taps move by move: where the screws end and what they hold.
    solver::ChallengeState state = solver::Start(puzzle);
    // A screw tap uses up two entries, its name and its hole, so k is moved on once more inside
    // the loop. For p0, hole:2 the body runs once and makes one move; driver:p0 makes a move from
    // a single entry.
    for (std::size_t k = 0; k < c.taps.size(); ++k) {
      const auto driven = solver::DrivenScrewOfTap(c.taps[k]);
      const std::string name = driven ? *driven : c.taps[k];
      // The search below has no end check and relies on the level having the screw. That holds for
      // the cases that get here, which name screws of kChallengeLevel alone.
      int screw = 0;
      while (puzzle.screws[screw].name != name) ++screw;
      // A hole of -1 marks a screw taken out with the screwdriver, which goes to no hole.
      const solver::ChallengeMove move{screw, driven ? -1 : *solver::FreeHoleOfTap(c.taps[++k])};
      solver::Play(puzzle, state, move);
    }
    EXPECT_EQ(solver::PinsPerBoard(puzzle, state), c.pins);
  }
}

// Two boards of two screws each in the middle and free holes in the corners: with a hole
// for every screw no screwdriver is needed, with one hole fewer it is needed once.
TEST(ChallengeSolverTest, SpendsTheFewestScrewdriverUses) {
  const std::string corners[] = {"[-3.5, -3.5]", "[3.5, -3.5]", "[-3.5, 3.5]", "[3.5, 3.5]"};
  for (int holes : {4, 3, 2}) {
    SCOPED_TRACE(std::to_string(holes) + " free holes");
    std::string free;
    // The first `holes` corners, with a comma before each but the first, as JSON allows none at
    // the end.
    for (int h = 0; h < holes; ++h) free += (h ? ", " : "") + corners[h];
    const solver::ChallengePuzzle puzzle = ChallengeOf(R"({"ischellengemode": true,
      "boxes": [{"screwColor": "Red", "capacity": 4}],
      "boards": [
        {"name": "a", "sortingOrder": 1, "position": [0, 1], "outline": [[-1.5, -0.4], [1.5, -0.4], [1.5, 0.4], [-1.5, 0.4]]},
        {"name": "b", "sortingOrder": 6, "position": [0, -1], "outline": [[-1.5, -0.4], [1.5, -0.4], [1.5, 0.4], [-1.5, 0.4]]}],
      "screws": [
        {"name": "a0", "screwColor": "Red", "board": "a", "position": [-1, 1]},
        {"name": "a1", "screwColor": "Red", "board": "a", "position": [1, 1]},
        {"name": "b0", "screwColor": "Red", "board": "b", "position": [-1, -1]},
        {"name": "b1", "screwColor": "Red", "board": "b", "position": [1, -1]}],
      "freeHoles": [)" + free + "]}");
    const solver::ChallengeResult result = solver::SolveChallenge(puzzle);
    ASSERT_TRUE(result.win);
    // Four screws have to come out and each hole keeps one, so the rest need the screwdriver: 0
    // uses with four holes, 1 with three, 2 with two.
    EXPECT_EQ(result.drivers, 4 - holes);
    // Each screw is moved once, into a hole or by the screwdriver, so no screw is parked and then
    // moved again.
    EXPECT_EQ(result.win->size(), 4u);
    std::string why;
    // The moves are written out as taps and replayed, which checks both the win and its written
    // form.
    EXPECT_TRUE(solver::ChallengeReplays(puzzle, solver::ChallengeTaps(puzzle, *result.win), why)) << why;
  }
}

// The level check's question: does the solver win the level as it stands?
TEST(FindWinTest, WinsOrSaysWhyNot) {
  const std::string boxes = R"({"screwColor": "Red", "capacity": 3}, {"screwColor": "Blue", "capacity": 2})";
  // The first two cases differ by one open slot and so sit on either side of the limit: t0 and t1
  // must both wait before b1 can be reached, and with two open slots the second of them fills the
  // row and loses. The last case sends a challenge level through the same call.
  const struct {
    const char* what;
    std::string level;
    bool won;
    const char* why;
  } cases[] = {
      {"three open slots hold both blue screws", TwoPlanks({kRed, kRed, kRed, kBlue, kBlue}, boxes, 3), true, ""},
      {"two do not", TwoPlanks({kRed, kRed, kRed, kBlue, kBlue}, boxes, 2), false, "no win exists"},
      {"a challenge level", kChallengeLevel, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const LevelResult read = ParseLevel(c.level, "test");
    ASSERT_TRUE(read.ok()) << read.error();
    const solver::WinCheck check = solver::FindWin(*read.level());
    EXPECT_EQ(check.won, c.won) << check.why;
    EXPECT_NE(check.why.find(c.why), std::string::npos) << check.why;
    // A win must come with its number of taps, and a failed check must report none.
    EXPECT_EQ(check.taps > 0, c.won);
  }
}

TEST(SolutionsTest, ChallengeTapsReadBack) {
  EXPECT_EQ(solver::FreeHoleOfTap(solver::FreeHoleTap(12)), 12);
  EXPECT_EQ(solver::DrivenScrewOfTap(solver::DriverTap("s7")), "s7");
  // A plain screw name, a hole without a number, a negative one, one with text after it, and a
  // driver without a screw: neither reader may take any of them for a challenge tap.
  for (const char* other : {"s3", "hole:", "hole:-1", "hole:2x", "driver:"}) {
    SCOPED_TRACE(other);
    EXPECT_FALSE(solver::FreeHoleOfTap(other));
    EXPECT_FALSE(solver::DrivenScrewOfTap(other));
  }
}

}  // namespace
