#pragma once
// The loader's own verdict on the level being edited: the level is written as the game
// would read it and read back by ParseLevel, so what the editor accepts is exactly what the
// game loads. A refusal is pinned on the object at fault, found from the JSON path the
// loader names ("screws[4].board" is screw 4). Pure; any thread.

#include <cstddef>
#include <optional>
#include <string>

#include "puzzle/LevelData.h"

// What a fault is pinned on.
enum class FaultSite { Level, Board, Screw, Box, FreeHole, WaitingRow };

struct EditorFault {
  FaultSite site = FaultSite::Level;
  std::size_t index = 0;  // of the board, screw, box or free hole
  std::string message;    // the loader's: "<path>: <what is wrong>"
};

struct EditorCheck {
  std::string text;  // the level file's text, as Save writes it
  std::optional<EditorFault> fault;
  bool ok() const { return !fault; }
};

EditorCheck CheckLevel(const LevelData& level);

// The site of a loader message's JSON path ("boards[2].holes[0]: ..." is board 2).
EditorFault FaultAt(std::string message);
