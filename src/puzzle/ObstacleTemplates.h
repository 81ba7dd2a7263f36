#pragma once
// The obstacle art a screw attaches when it starts. The booster controller (GameManager)
// carries these templates; the scene builder hands the board manager a reference to them,
// and each screw reads them through its board manager.

#include "platform/Engine.h"

struct ObstacleTemplates {
  engine::Template FreezeObj;   // carries a Freeze with its layers
  engine::Template LockObj;     // carries a LockScrew and its animator
  engine::Template Bombobj;     // carries a Bomb counter
  engine::Template GoldenKey;   // the key resting on its screw; a sprite at its root
  engine::Template GoldenLock;  // the padlock over a golden-locked screw; a sprite at its root
  engine::Template LockKey;     // the key that flies to its lock
};
