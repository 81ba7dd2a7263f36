#pragma once
// Solves and measures the levels of a folder on several threads. Each level's searches are
// deterministic and share nothing with another level's, so the answers, the printed lines
// (but for their times) and the solutions file are the same whatever the number of threads.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Curve.h"
#include "Solutions.h"
#include "Solver.h"
#include "puzzle/LevelLoader.h"

namespace solver {

struct SolveOptions {
  int from = 0, to = 999;  // only levels from..to
  std::int64_t nodes = SearchLimits{}.nodes;
  int threads = 1;
};

struct SolvedLevel {
  int number = 0;
  std::string line;  // what the solver prints for the level
  std::optional<std::vector<std::string>> taps;  // the winning taps; none when not solved
  std::optional<LevelRow> row;  // the level's row of the curve; none when it could not be searched
  double ms = 0;  // time its searches took, on its own thread
};

// Solves every readable level of `levels` in from..to, `threads` at a time, and returns them
// in level order. `report`, when given, is called on the calling thread with each level as
// soon as it and every level before it are done, so lines can be printed as they come.
std::vector<SolvedLevel> SolveLevels(const LevelFolder& levels, const SolveOptions& options,
                                     const std::function<void(const SolvedLevel&)>& report = {});

// The taps of every solved level.
Solutions SolutionsOf(const std::vector<SolvedLevel>& solved);

}  // namespace solver
