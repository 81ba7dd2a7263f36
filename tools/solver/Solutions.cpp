/*
 * Converts challenge taps to single tokens and back, and stores each level's winning taps as one
 * line of text. The token functions share their prefixes, so what one builds its partner can
 * parse. The reader and writer share only the line layout: they pass tokens through as plain words
 * and leave their meaning to the callers.
 */
#include "Solutions.h"

#include <fmt/format.h>

#include <charconv>
#include <fstream>
#include <sstream>

namespace solver {

namespace {
constexpr std::string_view kFreeHolePrefix = "hole:", kDriverPrefix = "driver:";
}  // namespace

std::string FreeHoleTap(int hole) { return std::string(kFreeHolePrefix) + std::to_string(hole); }

// The whole rest of the token must be a non-negative number: "hole:2" gives 2, while "hole:",
// "hole:2x" and "hole:-1" give nullopt.
std::optional<int> FreeHoleOfTap(std::string_view tap) {
  if (!tap.starts_with(kFreeHolePrefix)) return std::nullopt;
  tap.remove_prefix(kFreeHolePrefix.size());
  int hole = -1;
  const auto [end, ec] = std::from_chars(tap.data(), tap.data() + tap.size(), hole);
  if (ec != std::errc() || end != tap.data() + tap.size() || hole < 0) return std::nullopt;
  return hole;
}

std::string DriverTap(std::string_view screw) { return std::string(kDriverPrefix) + std::string(screw); }

std::optional<std::string> DrivenScrewOfTap(std::string_view tap) {
  if (!tap.starts_with(kDriverPrefix) || tap.size() == kDriverPrefix.size()) return std::nullopt;
  return std::string(tap.substr(kDriverPrefix.size()));
}

// Adds to `out` without clearing it, so a level already there counts as a duplicate. On failure
// the levels read before the bad line stay in `out`.
bool ReadSolutions(const std::filesystem::path& file, Solutions& out, std::string& why) {
  std::ifstream in(file);
  if (!in) {
    why = file.string() + ": cannot be opened";
    return false;
  }
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    // Only the first colon ends the level number; those inside tokens such as "hole:1" come later
    // and stay in the taps.
    const auto colon = line.find(':');
    int level = -1;
    try {
      level = colon == std::string::npos ? -1 : std::stoi(line.substr(0, colon));
    } catch (const std::exception&) {
      level = -1;
    }
    if (level < 0 || out.count(level)) {
      why = fmt::format("{}:{}: expected 'NNN: taps...' with a new level number", file.string(), number);
      return false;
    }
    std::istringstream taps(line.substr(colon + 1));
    std::vector<std::string>& names = out[level];
    for (std::string name; taps >> name;) names.push_back(name);
  }
  return true;
}

// Opening the file empties it, so `solutions` must hold every level to be kept. A name must
// contain no whitespace, since ReadSolutions splits the taps there.
bool WriteSolutions(const std::filesystem::path& file, const Solutions& solutions) {
  std::ofstream out(file);
  out << "# The winning taps of each level (screw names), written by tornel_solver; the tests replay\n"
         "# every line in the game to the win screen. In challenge levels \"hole:N\" taps free hole N\n"
         "# (the screw pulled out just before goes there) and \"driver:S\" takes screw S out with the\n"
         "# screwdriver.\n";
  for (const auto& [level, names] : solutions) {
    out << fmt::format("{:03}:", level);
    for (const std::string& name : names) out << ' ' << name;
    out << '\n';
  }
  return static_cast<bool>(out);
}

}  // namespace solver
