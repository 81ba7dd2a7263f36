#pragma once
// Templates of the puzzle built from level data: the level (its boards and screws under
// one root) and the boxes. Each returns a template that builds a fresh tree every time it
// is instantiated; the data is copied into it.

#include "platform/Engine.h"
#include "puzzle/LevelData.h"
#include "puzzle/ScrewManager.h"

// The boards and screws of `level` under a root named "Level". Boards are dynamic plates
// with a Shape; screws are named as in the file and pin their boards with hinges.
engine::Template LevelTemplate(const LevelData& level);

// One box: child 0 "Anchors" (one per slot, star slots tagged "Star"), child 1 the body,
// child 2 the lid, inactive until the box closes.
engine::Template BoxTemplate(const BoxData& box);

// The board manager's definition of the level's boxes, in serving order.
std::vector<ScrewManager::Tile> BoxTiles(const LevelData& level);
