#pragma once
// Whether the solver wins a loaded level: one search over the puzzle's rules with the
// level's own waiting slots, or, in challenge mode, the challenge search. Cheaper than
// measuring the level (Solver.h's Measure), so that a check of every level stays quick.

#include <cstdint>
#include <string>

#include "Solver.h"
#include "puzzle/LevelData.h"

namespace solver {

struct WinCheck {
  bool won = false;
  std::size_t taps = 0;     // of the win found
  std::int64_t states = 0;  // expanded by the search
  std::string why;          // when not won: no win exists, none found within the bound, or not modelled
};

WinCheck FindWin(const LevelData& level, std::int64_t nodes = SearchLimits{}.nodes);

}  // namespace solver
