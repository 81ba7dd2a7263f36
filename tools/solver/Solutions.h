#pragma once
// The solutions file: one line per level, its number and its winning taps (screw names),
//   007: s3 s0 s12 ...
// Lines starting with '#' are comments. It sits beside the level files
// (assets/levels/solutions.txt), which the game's loader does not read.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace solver {

using Solutions = std::map<int, std::vector<std::string>>;

inline constexpr const char* kSolutionsFileName = "solutions.txt";

// Reads the file; false with `why` when it cannot be read or a line is malformed.
bool ReadSolutions(const std::filesystem::path& file, Solutions& out, std::string& why);
// Writes every level's line, in level order, after a comment saying where it comes from.
bool WriteSolutions(const std::filesystem::path& file, const Solutions& solutions);

}  // namespace solver
