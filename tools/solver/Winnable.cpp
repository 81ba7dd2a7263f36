/*
 * Picks the search that fits the level's mode and reduces its result to a WinCheck. Both searches
 * return a win, a state count and an exhausted flag under the same names, so one template judges
 * either.
 */
#include "Winnable.h"

#include "Challenge.h"
#include "Puzzle.h"

namespace solver {

namespace {

std::string NoWin(bool exhausted, std::int64_t states) {
  return exhausted ? "no win exists (every reachable state searched: " + std::to_string(states) + ")"
                   : "no win found within " + std::to_string(states) + " states";
}

}  // namespace

// What a search found: the win's length, or why there is none. Both searches answer alike.
template <class Result>
WinCheck Judged(const Result& result) {
  WinCheck check;
  check.states = result.nodes;
  if (!result.win) {
    check.why = NoWin(result.exhausted, result.nodes);
    return check;
  }
  check.won = true;
  check.taps = result.win->size();
  return check;
}

// When the level cannot be turned into a puzzle, FromLevel's reason is returned in `why`, with
// `won` false and zero states.
WinCheck FindWin(const LevelData& level, std::int64_t nodes) {
  WinCheck check;
  if (level.ischellengemode) {
    ChallengePuzzle puzzle;
    if (!ChallengePuzzle::FromLevel(level, puzzle, check.why)) return check;
    return Judged(SolveChallenge(puzzle, nodes));
  }
  Puzzle puzzle;
  if (!Puzzle::FromLevel(level, puzzle, check.why)) return check;
  return Judged(Search(puzzle, puzzle.openSlots, {nodes}));
}

}  // namespace solver
