#pragma once
// Keeps a screw's colour mark in view whatever lies on the screw: drawn over the head's
// obstacles (ice, padlocks, a bomb's count), and, while a board covers the screw, faintly
// over that board, so a player who cannot tell the colours apart still reads every screw.
//
// Put it on the mark, a child of the head, and point the screw's `mark` at it. It looks
// once at its start; then the level's CoverWatch and the screw have it look again when a
// shape near the screw changed or the screw left the board or came back.

#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"

class Screw;

class MarkInView : public engine::Component {
 public:
  static constexpr int kAboveHead = 3;  // orders over the head: above everything put on it
  engine::Ref<Screw> screw;
  std::string coveredLayer;   // the sorting layer over every board
  float coveredAlpha = 0.55f;

  // Whether the mark shows through a board that covers its screw.
  bool seenThrough() const { return seenThrough_; }
  // Looks again whether a board covers the screw, and sorts the mark to match.
  void Refresh();

 protected:
  void Start() override { Refresh(); }

 private:
  bool seenThrough_ = false;
};
