#pragma once
// The solutions file: one line per level, its number and its winning taps (screw names),
//   007: s3 s0 s12 ...
// Lines starting with '#' are comments. It sits beside the level files
// (assets/levels/solutions.txt), which the game's loader does not read.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "puzzle/LevelData.h"

namespace solver {

using Solutions = std::map<int, std::vector<std::string>>;

inline constexpr const char* kSolutionsFileName = "solutions.txt";

// Challenge levels park screws in free holes, which the solver's rules leave out: one with
// no line here is played to the win by tests/puzzle/playthrough_test.cpp instead.
inline bool ProvedByPlaythrough(const LevelData& level, const Solutions& kept, int number) {
  return level.ischellengemode && !kept.contains(number);
}

// Reads the file; false with `why` when it cannot be read or a line is malformed.
bool ReadSolutions(const std::filesystem::path& file, Solutions& out, std::string& why);
// Writes every level's line, in level order, after a comment saying where it comes from.
bool WriteSolutions(const std::filesystem::path& file, const Solutions& solutions);

}  // namespace solver
