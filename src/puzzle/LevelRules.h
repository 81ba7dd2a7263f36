#pragma once
// Second stage of the level loader: the rules between the objects of a parsed level.
// Internal to the loader.

#include <optional>

#include "puzzle/LevelFault.h"
#include "puzzle/LevelParse.h"

// Checks that every screw stands on its board (in one of its holes, when the file lists
// them) and gives each screw its hole, adding a hole under each screw of a board whose
// holes the file left out. Then checks the level as a whole: every board is pinned,
// overlapping boards are on different physics layers and drawn apart, each colour's screws
// exactly fill its boxes (star screws its star slots), golden locks can all be opened (a
// rope lifts both its ends or neither), no bomb is sure to go off before its screw can be
// taken, no rope ties two locks that are never open together, free holes are no more than
// the screws and none lies over a screw, and some screw can be tapped at the start. Returns
// the first fault, or none.
std::optional<LevelFault> SettleLevel(ParsedLevel& parsed);
