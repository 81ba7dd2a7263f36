#pragma once
// A small level built the way a designer builds one: three boards in a column, three screws
// on each (three colours), a rope between two of them, boxes fitted to the screws.

#include <glm/glm.hpp>
#include <vector>

#include "editor/LevelEdit.h"

inline const std::vector<glm::vec2> kPlank{{-1.15f, -0.5f}, {1.15f, -0.5f}, {1.15f, 0.5f}, {-1.15f, 0.5f}};
inline constexpr float kBoardRows[] = {2.0f, 0.0f, -2.0f};
inline constexpr float kScrewColumns[] = {-0.75f, 0.0f, 0.75f};
inline constexpr ScrewColor kRowColors[] = {ScrewColor::Yellow, ScrewColor::Red, ScrewColor::Blue};

inline void BuildSmallLevel(LevelEdit& edit) {
  for (float y : kBoardRows) edit.AddBoard(kPlank, {0.0f, y});
  for (float y : kBoardRows)
    for (std::size_t c = 0; c < 3; ++c) edit.PinScrew({kScrewColumns[c], y}, kRowColors[c]);
  edit.Tie(0, 4);
  edit.FitBoxes();
}
