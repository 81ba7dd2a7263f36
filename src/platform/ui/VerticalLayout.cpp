/*
 * Walks the children once with a running y, the distance from the top edge, and pins each child's
 * anchors to that edge.
 */
#include "platform/ui/VerticalLayout.h"

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void VerticalLayout::Arrange(RectTransform& self) {
  const Transform& t = self.transform();
  float y = padding.top;
  int placed = 0;
  for (int i = 0; i < t.childCount(); ++i) {
    GameObject& child = t.GetChild(i)->gameObject();
    if (!child.activeSelf() || child.destroyPending()) continue;
    RectTransform* r = child.GetComponent<RectTransform>();
    if (!r) continue;
    if (placed++ > 0) y += spacing;
    const glm::vec2 pivot = r->pivot();
    const float height = r->sizeDelta().y;
    glm::vec2 position = r->anchoredPosition();
    if (stretchWidth) {
      r->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
      r->SetSizeDelta({-(padding.left + padding.right), height});
      // The left edge lands on padding.left whatever the child's pivot.
      position.x = padding.left - pivot.x * (padding.left + padding.right);
    } else {
      const float x = r->anchorMin().x;
      r->SetAnchors({x, 1.0f}, {x, 1.0f});
    }
    // Anchors are at the top and y points up, so the offset down to the pivot is negative: with y
    // 10, height 40 and pivot.y 0.5 it is -30.
    position.y = -(y + (1.0f - pivot.y) * height);
    r->SetAnchoredPosition(position);
    y += height;
  }
  y += padding.bottom;
  if (fitHeight) {
    const glm::vec2 size = self.sizeDelta();
    const float span = self.rect().height() - size.y;  // what the anchors contribute
    // The size delta is added to the anchors' span: wanting 85 with a span of 500 gives -415.
    self.SetSizeDelta({size.x, y - span});
  }
}

}  // namespace engine
