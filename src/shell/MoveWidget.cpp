#include "shell/MoveWidget.h"

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

void MoveWidget(engine::GameObject& widget, engine::Transform& parent, int siblingIndex) {
  // Asking for the rectangles lays each out, with its ancestors.
  if (const auto* rect = widget.GetComponent<engine::RectTransform>()) rect->rect();
  if (const auto* rect = parent.gameObject().GetComponent<engine::RectTransform>()) rect->rect();
  widget.transform().SetParent(&parent, true);
  if (siblingIndex >= 0) widget.transform().SetSiblingIndex(siblingIndex);
}
