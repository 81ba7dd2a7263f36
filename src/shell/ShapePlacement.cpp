/*
 * Picks one of two placements by comparing canvas width with height, and remembers the choice so
 * that the call made every frame changes the widget only when the shape changes.
 */
#include "shell/ShapePlacement.h"

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

bool ShapePlacement::IsLandscape(const engine::Component& widget) {
  const auto* rect = widget.GetComponent<engine::RectTransform>();
  const engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
  // Without a canvas the screen's pixel size decides; a square counts as portrait.
  const glm::vec2 size = canvas ? canvas->size() : glm::vec2(engine::CurrentScreen().pixels);
  return size.x > size.y;
}

void ShapePlacement::Place() {
  auto* rect = GetComponent<engine::RectTransform>();
  if (!rect) return;
  const int shape = IsLandscape(*this) ? 1 : 0;
  if (shape == placed_) return;
  placed_ = shape;
  engine::Apply(*rect, shape ? landscape : portrait);
}

void ShapePlacement::Set(const engine::RectDef& portraitRect, const engine::RectDef& landscapeRect) {
  portrait = portraitRect;
  landscape = landscapeRect;
  // Forgets the old choice, or new rectangles for an unchanged shape would not be applied.
  placed_ = -1;
  Place();
}
