#pragma once
// Keeps a screw's colour mark in view whatever lies on the screw: drawn over the head's
// obstacles (ice, padlocks, a bomb's count), and, while a board covers the screw, faintly
// over that board, so a player who cannot tell the colours apart still reads every screw.
//
// Put it on the mark, a child of the head; it re-sorts the mark only after the scene
// changed, so a level at rest costs nothing.

#include <cstdint>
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

 protected:
  void LateUpdate() override;

 private:
  std::uint64_t seenEdits_ = ~std::uint64_t{0};
  bool seenThrough_ = false;
};
