#pragma once
// The layout of a widget within its parent's rectangle, in canvas units (y up).
//
// The anchors (anchorMin, anchorMax) are points of the parent's rectangle, 0..1 on each
// axis; equal anchors pin the widget to a point, spread anchors stretch it with the
// parent. The widget's size is the span between the anchors plus sizeDelta. The pivot
// (0..1 of the widget's own size) is the point that sits at anchoredPosition from the
// anchor reference point (the anchors' span, weighted by the pivot).
//
// The pivot is the origin of the object's Transform: the rectangle is written into the
// local position, so tweens of local position, scale and rotation move widgets as they
// move anything else, and the anchored position is always the local position minus the
// anchor reference point. When the parent's rectangle changes (a resized window), the
// local position follows so that the anchored position is kept. After a reparenting the
// local position is kept and the anchored position is read anew.

#include <array>
#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/ui/Rect.h"

namespace engine {

class Canvas;

class RectTransform final : public Component {
 public:
  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  void SetAnchorMin(glm::vec2 anchor);
  void SetAnchorMax(glm::vec2 anchor);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  glm::vec2 pivot() const { return pivot_; }
  void SetPivot(glm::vec2 pivot);
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(glm::vec2 sizeDelta);
  glm::vec2 anchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 position);

  // The rectangle in the object's local space (origin at the pivot), as the parent's
  // rectangle stands now.
  Rect rect() const;
  // Sets sizeDelta so that the rectangle gets `size` with the current anchors.
  void SetSize(glm::vec2 size);

  // The corners in world space: bottom-left, top-left, top-right, bottom-right. Inside a
  // canvas, world units are screen pixels counted from the bottom-left corner, y up.
  std::array<glm::vec3, 4> WorldCorners() const;
  // Whether a screen point (pixels from the top-left, y down) lies inside the rectangle.
  bool ContainsScreenPoint(glm::vec2 screen) const;
  // Whether a world point, projected onto the rectangle's plane, lies inside it.
  bool ContainsWorldPoint(glm::vec3 world) const;

  // The canvas this widget is drawn on (the nearest one up the hierarchy), or null.
  Canvas* canvas() const;

  // --- used by the layout pass ---
  // Lays this rectangle out inside `parentRect` (the parent's local rectangle).
  void Layout(const Rect& parentRect);
  // The rectangle computed by the last Layout.
  const Rect& laidOutRect() const { return rect_; }

 private:
  // Brings this rectangle, and its ancestors', up to date with the hierarchy as it is.
  void Refresh() const;
  void Place(const Rect& parentRect) const;
  RectTransform* parentRect() const;

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 sizeDelta_{100.0f, 100.0f};

  // What the last layout saw: the reference point written into the local position, the
  // parent it was measured in, and the resulting rectangle.
  mutable glm::vec2 reference_{0.0f};
  mutable const Transform* laidOutParent_ = nullptr;
  mutable bool laidOut_ = false;
  mutable Rect rect_{{-50.0f, -50.0f}, {100.0f, 100.0f}};
};

}  // namespace engine
