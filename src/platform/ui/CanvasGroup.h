#pragma once
// Settings over a whole subtree of widgets: its alpha multiplies every graphic below
// (groups inside groups multiply), and it can make the subtree's controls ignore presses
// (interactable) or let presses through it to what lies below (blocksRaycasts).

#include "platform/Component.h"

namespace engine {

class CanvasGroup final : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// Clips the drawing of everything below it to its own rect (as the screen sees the rect,
// unrotated), and presses outside that rect miss what is below. A scroll view's
// viewport carries one.
class RectMask final : public Component {};

}  // namespace engine
