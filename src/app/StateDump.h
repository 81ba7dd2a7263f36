#pragma once
// The game state as one JSON object, for headless automation, bug reports and tests:
// the active scene, the clock, the board manager's boxes and waiting row, every screw and
// board, the active popups, the buttons on screen (name for `click`, label, screen box in
// pixels from the top-left, interactable, reachable by a finger), the side screens'
// state (the switches, the profile, the rating and the feedback waiting), the text fields
// and every stored preference. Field names are stable; later fields are only ever added.

#include <nlohmann/json.hpp>
#include <string_view>

#include "puzzle/ScrewManager.h"

class Screw;

std::string_view ScrewWhereName(ScrewWhere where);

// Where `screw` is now (ScrewManager::WhereIs of the scene's board manager). Callable
// between frames.
ScrewWhere WhereIs(const Screw& screw);

// The state of the current engine. Without a gameplay scene the puzzle fields are empty
// or null; it never fails. Callable between frames of a live engine.
nlohmann::ordered_json DumpState();
