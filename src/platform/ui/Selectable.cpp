/*
 * Derives a tint and a grey amount from the interactable and pressed states and fades the target
 * graphic towards them on real time. The held_ flag is only read and cleared here, so derived
 * controls have to raise it.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"

namespace engine {
namespace {

float Towards(float from, float to, float step) {
  return from < to ? std::min(from + step, to) : std::max(from - step, to);
}

}  // namespace

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
  // Cleared before the colours are read, so the graphic is not left with the pressed tint.
  held_ = false;
  if (Graphic* g = targetGraphic.get()) {
    g->SetStateTint(StateColor());
    g->SetStateGrey(StateGrey());
  }
}

float Selectable::StateGrey() const { return IsInteractable() ? 0.0f : disabledGrey; }

bool Selectable::IsPressed() const {
  const UiSystem* ui = UiSystem::Find();
  return held_ && IsInteractable() && ui && ui->IsHovered(gameObject());
}

Color Selectable::StateColor() const {
  if (!IsInteractable()) return disabledColor;
  return IsPressed() ? pressedColor : normalColor;
}

void Selectable::Update() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  const Color wanted = StateColor();
  // The first update sets the state directly, so a control that starts disabled does not fade in
  // from white.
  if (!tintPlaced_ || fadeDuration <= 0.0f) {
    g->SetStateTint(wanted);
    g->SetStateGrey(StateGrey());
    tintPlaced_ = true;
    return;
  }
  // A linear fade, so the tint lands exactly on the state's colour.
  const float step = Time::unscaledDeltaTime() / fadeDuration;
  const Color now = g->stateTint();
  g->SetStateTint({Towards(now.r, wanted.r, step), Towards(now.g, wanted.g, step), Towards(now.b, wanted.b, step),
                   Towards(now.a, wanted.a, step)});
  g->SetStateGrey(Towards(g->stateGrey(), StateGrey(), step));
}

}  // namespace engine
