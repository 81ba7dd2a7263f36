#pragma once
// A board breaking. Put on a board as its child, where it was struck, it draws a crack
// running out from that point across the board at once; when the board is gone, pieces of
// the board's own look fall, turn and fade where it stood. The screws that pinned the
// board keep a dark rim to stand in, so they read as held where they are until taken.
//
// The hammer's BreakGlass is Template(); any board that breaks (glass) can use it. It
// reads, when it starts, the board's SpriteRenderer (an SVG sprite) and the first outline
// of its PolygonCollider2D; without them it shows nothing and logs once.

#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

class ShatterEffect : public engine::Component {
 public:
  // Crack lines; between two the board breaks into a piece around the strike and, where
  // the board reaches past it, one out to the edge.
  static constexpr int kRays = 7;
  static constexpr float kFallSeconds = 0.9f;

  // The crack object: this component and the SpriteRenderer its crack is drawn with; the
  // caller puts it on the board and sets that renderer's sorting order.
  static engine::Template Template();

  // The falling pieces, made when the effect starts and switched on when the board goes.
  const std::vector<engine::Ref<engine::GameObject>>& pieces() const { return pieces_; }

 protected:
  void Start() override;

 private:
  std::vector<engine::Ref<engine::GameObject>> pieces_;
};
