#pragma once
// A board: a dynamic plate that hangs on the hinges of the screws pinning it and falls
// once the last one lets go. Its sprite's sorting order picks its physics layer, so that
// boards of one depth band rest on each other and pass through boards of other bands.
//
// Lives on the board's root, next to its SpriteRenderer, collider and Rigidbody2D; add
// it before those so its set-up runs first.

#include "platform/Component.h"

class Shape : public engine::Component {
 public:
  // Moves the board to the layer of its sprite's depth band and limits its contacts to
  // that band. Orders outside 0..25 keep the authored layer. Callable once the board's
  // components exist.
  void SetBoardLayer();
  // Contacts with boards of the own band only, never with screws; does nothing when the
  // board is not on a band layer.
  void IgnoreOtherBoardLayers();

 protected:
  void Awake() override;
};
