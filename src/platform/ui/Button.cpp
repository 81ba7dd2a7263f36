/*
 * Turns pointer events into a held state, press feedback and clicks; releasing clears the held
 * state even when the button is not interactable.
 */
#include "platform/ui/Button.h"

#include "platform/ui/UiSystem.h"

namespace engine {

void Button::OnPointerDown(const PointerEvent&) {
  if (!IsInteractable()) return;
  held_ = true;
  if (UiSystem* ui = UiSystem::Find()) ui->GivePressFeedback(*this);
}

void Button::OnPointerUp(const PointerEvent&) { held_ = false; }

void Button::OnPointerClick(const PointerEvent&) {
  if (IsInteractable() && isActiveAndEnabled()) onClick.Invoke();
}

}  // namespace engine
