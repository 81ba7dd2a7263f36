#pragma once
// The solutions file: one line per level, its number and its winning taps (screw names),
//   007: s3 s0 s12 ...
// A challenge level's taps also name free holes and the screwdriver, each one token:
//   061: s2 hole:1 s3 hole:2 driver:s1 driver:s0
// "hole:N" taps free hole N (the level file's freeHoles[N], the scene's "Hole N") to take the
// screw pulled out by the tap before; "driver:S" arms the screwdriver and taps screw S.
// Lines starting with '#' are comments. It sits beside the level files
// (assets/levels/solutions.txt), which the game's loader does not read.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace solver {

using Solutions = std::map<int, std::vector<std::string>>;

inline constexpr const char* kSolutionsFileName = "solutions.txt";

// The taps of challenge mode as tokens, and back; nullopt for a token of another kind.
std::string FreeHoleTap(int hole);
std::optional<int> FreeHoleOfTap(std::string_view tap);
std::string DriverTap(std::string_view screw);
std::optional<std::string> DrivenScrewOfTap(std::string_view tap);

// Reads the file; false with `why` when it cannot be read or a line is malformed.
bool ReadSolutions(const std::filesystem::path& file, Solutions& out, std::string& why);
// Writes every level's line, in level order, after a comment saying where it comes from.
bool WriteSolutions(const std::filesystem::path& file, const Solutions& solutions);

}  // namespace solver
