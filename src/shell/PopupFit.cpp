#include "shell/PopupFit.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

void PopupFit::Fit() {
  auto* root = GetComponent<engine::RectTransform>();
  const engine::Canvas* canvas = root ? root->canvas() : nullptr;
  if (!canvas) return;
  // How far the centred content reaches above or below the middle, in canvas units.
  float reach = 0.0f;
  const engine::Transform& t = transform();
  for (int i = 0; i < t.childCount(); ++i) {
    const engine::GameObject& child = t.GetChild(i)->gameObject();
    const auto* rect = child.GetComponent<engine::RectTransform>();
    if (!rect || !child.activeSelf() || rect->anchorMin() != rect->anchorMax() || rect->anchorMin().y != 0.5f) continue;
    const float y = rect->anchoredPosition().y, h = rect->sizeDelta().y;
    reach = std::max({reach, std::abs(y + h * (1.0f - rect->pivot().y)), std::abs(y - h * rect->pivot().y)});
  }
  const glm::vec2 size = canvas->size();
  const float needed = 2.0f * (reach + margin);
  const float scale = needed > size.y && needed > 0.0f ? size.y / needed : 1.0f;
  if (transform().localScale() != glm::vec3(scale, scale, 1.0f)) transform().SetLocalScale({scale, scale, 1.0f});
  // Stretched over the canvas, the root spans 1/scale of it so that, scaled, it covers the window.
  const glm::vec2 delta = size * (1.0f / scale - 1.0f);
  if (root->sizeDelta() != delta) root->SetSizeDelta(delta);
}
