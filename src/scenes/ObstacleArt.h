#pragma once
// The obstacle visuals a screw attaches at start, drawn in code at the screw's size (0.6
// world units across): ice layers over the head, a padlock that opens and shuts, and a
// bomb behind the head with its moves left drawn over it; a golden padlock, the golden
// key that opens it, and the key that flies from one to the other.

#include "platform/Engine.h"

struct ObstacleTemplates;

engine::Template FreezeTemplate();
engine::Template LockTemplate();
engine::Template BombTemplate();
engine::Template GoldenKeyTemplate();
engine::Template GoldenLockTemplate();
engine::Template LockKeyTemplate();
// Fills `art` (the booster controller's) with the templates above.
void AssignObstacleArt(ObstacleTemplates& art);
