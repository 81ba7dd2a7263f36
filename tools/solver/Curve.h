#pragma once
// The difficulty curve of a level set: a Markdown table and an SVG plot, both written from
// the solver's measures.

#include <filesystem>
#include <string>
#include <vector>

#include "Solver.h"

namespace solver {

struct LevelRow {
  int number = 0;
  int screws = 0, boards = 0, boxes = 0;
  std::string obstacles;  // "ice lock" ...; "-" when none
  bool hard = false;
  bool timed = false;
  int openSlots = 0;
  Difficulty difficulty;
  bool measured = true;  // false: a challenge level, which has no difficulty measures
};

// The obstacle words of a level, in a fixed order.
std::string ObstacleWords(const LevelData& level);

std::string CurveTable(const std::vector<LevelRow>& rows);
std::string CurveSvg(const std::vector<LevelRow>& rows);
bool WriteText(const std::filesystem::path& file, const std::string& text);

}  // namespace solver
