/*
 * Works out each widget's rectangle on demand: the getters that depend on layout call Refresh,
 * which walks up to the topmost rectangle and then runs Place on each one on the way back down.
 * Place turns anchors, pivot and sizeDelta into a local rectangle, and moves the Transform when
 * the anchor reference point has moved. The anchor, pivot and sizeDelta setters only store values,
 * so their effect appears at the next Refresh or Layout.
 */
#include "platform/ui/RectTransform.h"

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"

namespace engine {

void RectTransform::SetAnchorMin(glm::vec2 anchor) { anchorMin_ = anchor; }
void RectTransform::SetAnchorMax(glm::vec2 anchor) { anchorMax_ = anchor; }

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
}

void RectTransform::SetPivot(glm::vec2 pivot) { pivot_ = pivot; }
void RectTransform::SetSizeDelta(glm::vec2 sizeDelta) { sizeDelta_ = sizeDelta; }

glm::vec2 RectTransform::anchoredPosition() const {
  Refresh();
  return glm::vec2(transform().localPosition()) - reference_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
  Refresh();
  const glm::vec3 current = transform().localPosition();
  const glm::vec3 wanted(reference_ + position, current.z);
  if (wanted != current) transform().SetLocalPosition(wanted);
}

Rect RectTransform::rect() const {
  Refresh();
  return rect_;
}

void RectTransform::SetSize(glm::vec2 size) {
  Refresh();
  // The size is the anchor span plus sizeDelta, so adding the missing difference is exact. With a
  // span of 200 and a sizeDelta of 100 the width is 300; asking for 250 leaves a sizeDelta of 50.
  // The Refresh before this is needed for a current rect_.size.
  sizeDelta_ += size - rect_.size;
  Refresh();
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
  Refresh();
  const Transform& t = transform();
  const glm::vec2 lo = rect_.min, hi = rect_.max();
  return {t.TransformPoint({lo.x, lo.y, 0.0f}), t.TransformPoint({lo.x, hi.y, 0.0f}),
          t.TransformPoint({hi.x, hi.y, 0.0f}), t.TransformPoint({hi.x, lo.y, 0.0f})};
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
  return ContainsWorldPoint(ScreenToCanvasWorld(screen));
}

bool RectTransform::ContainsWorldPoint(glm::vec3 world) const {
  Refresh();
  return rect_.Contains(glm::vec2(transform().InverseTransformPoint(world)));
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

RectTransform* RectTransform::parentRect() const {
  const Transform* parent = transform().parent();
  return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

void RectTransform::Refresh() const {
  if (const RectTransform* parent = parentRect()) {
    parent->Refresh();
    Place(parent->rect_);
    return;
  }
  // Without a parent rectangle the anchors collapse to the origin and the size is sizeDelta alone,
  // so the canvas must be fitted before Place reads it.
  if (Canvas* c = gameObject().GetComponent<Canvas>()) c->Fit();
  Place(Rect{});
}

void RectTransform::Layout(const Rect& parentRect) { Place(parentRect); }

void RectTransform::Place(const Rect& parentRect) const {
  const glm::vec2 lo = parentRect.At(anchorMin_);
  const glm::vec2 span = parentRect.At(anchorMax_) - lo;
  const glm::vec2 size = span + sizeDelta_;
  const glm::vec2 reference = lo + span * pivot_;
  const Transform* parent = transform().parent();
  if (laidOut_ && parent != laidOutParent_) {
    // Reparented: the local position stands, the anchored position is read from it.
    reference_ = reference;
  } else if (reference != reference_) {
    // Moving by the difference keeps the anchored position. If the reference x goes from 400 to
    // 500, a local x of 390 becomes 490 and the anchored x stays -10. On the first layout
    // reference_ is zero, so the existing local position is taken as the anchored one.
    glm::vec3 local = transform().localPosition();
    local.x += reference.x - reference_.x;
    local.y += reference.y - reference_.y;
    transform().SetLocalPosition(local);
    reference_ = reference;
  }
  laidOut_ = true;
  laidOutParent_ = parent;
  rect_ = {-pivot_ * size, size};
}

}  // namespace engine
