#pragma once
// One place a screw can stand in: a box socket or a hole of the waiting row.

#include "platform/GameObject.h"

struct Slot {
  // The anchor in the scene; a screw that lands here is placed at the anchor's world
  // position and parented to it. Null until the box is wired.
  engine::Ref<engine::GameObject> Tile;
  // The screw reserved for, flying to or resting in this slot; null when free. Set at
  // routing time, before the screw arrives, so two screws never aim at one slot.
  engine::Ref<engine::GameObject> TileToPlace;

  bool free() const { return !TileToPlace; }
};
