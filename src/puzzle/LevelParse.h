#pragma once
// First stage of the level loader: JSON to LevelData. Checks each field on its own (type,
// range, known keys, colour names, outlines, holes of one board) and resolves the names
// screws use to refer to boards and to each other. Internal to the loader.

#include <nlohmann/json.hpp>
#include <vector>

#include "puzzle/LevelData.h"

struct ParsedLevel {
  LevelData level;
  // Per board: whether the file listed its holes. Where it did not, the screws that pin
  // the board make its holes.
  std::vector<bool> holesGiven;
};

// Throws LevelFault at the first fault found; the loader catches it.
ParsedLevel ReadLevel(const nlohmann::json& root);
