/*
 * Reads and writes the kept taps as text, one level to a line. ReadSolutions adds to `out` without
 * clearing it and stops at the first bad line, leaving the levels before it in place.
 * WriteSolutions pads the number to three digits, 7 as 007, which stoi reads back as 7.
 */
#include "Solutions.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace solver {

bool ReadSolutions(const std::filesystem::path& file, Solutions& out, std::string& why) {
  std::ifstream in(file);
  if (!in) {
    why = file.string() + ": cannot be opened";
    return false;
  }
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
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
    // The entry is made even when no names follow, so a bare "007:" counts as level 7 and a second
    // line for it is refused.
    std::vector<std::string>& names = out[level];
    for (std::string name; taps >> name;) names.push_back(name);
  }
  return true;
}

bool WriteSolutions(const std::filesystem::path& file, const Solutions& solutions) {
  std::ofstream out(file);
  out << "# The winning taps of each level (screw names), written by tornel_solver; the tests replay\n"
         "# every line in the game to the win screen.\n";
  for (const auto& [level, names] : solutions) {
    out << fmt::format("{:03}:", level);
    for (const std::string& name : names) out << ' ' << name;
    out << '\n';
  }
  return static_cast<bool>(out);
}

}  // namespace solver
