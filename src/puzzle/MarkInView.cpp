/*
 * Sorts a mark sprite against its parent's sprite, or over the boards while its screw is covered.
 */
#include "puzzle/MarkInView.h"

#include "platform/SpriteRenderer.h"
#include "puzzle/Screw.h"

void MarkInView::Refresh() {
  auto* mark = GetComponent<engine::SpriteRenderer>();
  engine::Transform* parent = transform().parent();
  const auto* head = parent ? parent->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
  // Returning here leaves seenThrough_ at its last value when either sprite is absent.
  if (!mark || !head) return;
  seenThrough_ = screw && screw->enabled() && screw->IsCovered();
  mark->sortingLayerName = seenThrough_ ? coveredLayer : head->sortingLayerName;
  mark->sortingOrder = seenThrough_ ? 0 : head->sortingOrder + kAboveHead;
  mark->color.a = seenThrough_ ? coveredAlpha : 1.0f;
}
