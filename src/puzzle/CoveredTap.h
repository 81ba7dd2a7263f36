#pragma once
// A tap on a board over a screw it covers reaches that screw, which answers that it cannot
// be taken yet (Screw::Refuse): the player sees the screw is held, not that the tap was
// lost. Put on every board, beside its collider. Quiet while the hammer is armed (the
// strike answers) and while a tutorial shows.

#include "platform/Component.h"
#include "platform/input/PointerHandlers.h"

class CoveredTap : public engine::Component, public engine::PointerDownHandler {
 public:
  void OnPointerDown(const engine::PointerEvent& event) override;
};
