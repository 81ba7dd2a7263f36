#pragma once
// Searches the puzzle of a level for a winning sequence of taps and measures how hard the
// level is. Deterministic: the same puzzle and seed give the same answers.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Puzzle.h"

namespace solver {

struct SearchLimits {
  std::int64_t nodes = 400000;  // states expanded per search before it gives up
};

struct SearchResult {
  std::optional<std::vector<int>> win;  // the taps, as screw indices
  bool exhausted = false;  // every reachable state was seen: no win exists at all
  std::int64_t nodes = 0;
  std::int64_t deadEnds = 0;  // states seen from which no win was found
};

// Depth-first search with a set of states already seen, trying first the taps that go
// straight into the current box. `openSlots` replaces the level's open waiting slots.
SearchResult Search(const Puzzle& puzzle, int openSlots, const SearchLimits& limits = {});

// A legal player that taps at random; the greedy one taps, when it can, a screw that goes
// straight into the current box.
enum class Player { Random, Greedy };
// The share of `games` played by `player` that win, with the level's own waiting slots.
double WinShare(const Puzzle& puzzle, Player player, int games, std::uint64_t seed);

struct Difficulty {
  bool solved = false;
  bool proven = false;          // unsolved, and the search saw every state
  std::vector<int> solution;    // with the fewest waiting slots
  int slotsNeeded = 0;          // least open waiting slots a win needs
  double randomWin = 0, greedyWin = 0;
  std::int64_t deadEnds = 0;    // in the search with the level's own slots
  std::int64_t nodes = 0;       // states expanded, all searches together
  int winLength = 0;            // taps of the solution
  // One number for the curve: 0 (anyone wins) to 100 (a careful player must plan).
  double score = 0;
};

Difficulty Measure(const Puzzle& puzzle, const SearchLimits& limits = {}, int games = 200, std::uint64_t seed = 1);

// The taps of `solution` as the screws' names, space-separated.
std::string SolutionText(const Puzzle& puzzle, const std::vector<int>& solution);
// Plays `names` on the puzzle; true when every tap is legal and the level is won.
bool Replays(const Puzzle& puzzle, const std::vector<std::string>& names, std::string& why);

}  // namespace solver
