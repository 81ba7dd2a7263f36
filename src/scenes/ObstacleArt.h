#pragma once
// The obstacle visuals a screw attaches at start, drawn in code at the screw's size (0.51
// world units across): ice layers over the head, a padlock that opens and shuts, and a
// bomb behind the head with its moves left drawn over it.

#include "platform/Engine.h"

class GameManager;

engine::Template FreezeTemplate();
engine::Template LockTemplate();
engine::Template BombTemplate();
// Gives the booster controller the three templates above.
void AssignObstacleArt(GameManager& game);
