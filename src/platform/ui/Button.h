#pragma once
// A push button, as on a phone: it shows the pressed tint while held, and clicks when
// the pointer comes up still over it (a drag of a scroll view it lies in cancels the
// click). A button that is not interactable shows the disabled tint, still takes the
// press (nothing below it gets it) and never clicks.
//
//   auto parts = CreateButton("Play", panel, RectDef::At({0.5f, 0.1f}, {0, 0}, {480, 150}), "Play");
//   parts.button.onClick.AddListener([] { LoadLevel(); });

#include "platform/input/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Button final : public Selectable, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
 public:
  // Called on each click, in the order added.
  UiEvent<> onClick;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace engine
