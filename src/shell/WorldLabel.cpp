/*
 * Ties a canvas widget to this object's life cycle: enabling shows and places it, late updates
 * place it again once the frame's ordinary updates are done, and disabling hides it.
 */
#include "shell/WorldLabel.h"

#include "platform/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

void WorldLabel::SetText(std::string text) {
  if (label) label->SetText(std::move(text));
}

std::string WorldLabel::text() const { return label ? label->text() : std::string(); }

void WorldLabel::OnEnable() {
  if (widget) widget->SetActive(true);
  Place();
}

void WorldLabel::LateUpdate() { Place(); }

void WorldLabel::OnDisable() {
  if (widget) widget->SetActive(false);
}

void WorldLabel::OnDestroy() {
  if (widget) engine::Destroy(widget.get());
}

void WorldLabel::Place() {
  const engine::Camera* camera = engine::Camera::main();
  // With no main camera the widget keeps its last position.
  if (!widget || !camera) return;
  const glm::vec2 screen = camera->WorldToScreenPoint(transform().position());
  widget->transform().SetPosition(engine::ScreenToCanvasWorld(screen));
}
