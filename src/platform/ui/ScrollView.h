#pragma once
// A scrolling list: the content (a child of the viewport) is dragged inside the
// viewport, keeps moving after a flick (inertia), and springs back when pulled past an
// end (elastic). The mouse wheel scrolls it too. The normalised position is 0..1 on each
// axis: vertically 0 is the bottom of the content in view and 1 its top; horizontally 0
// is its left edge. Put a RectMask on the viewport to clip the rows.
//
// Motion runs on real time in LateUpdate; onValueChanged fires in the frame the content
// moved, with the new normalised position.

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/input/PointerHandlers.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollView final : public Component, public PointerDownHandler, public DragHandler, public ScrollHandler {
 public:
  Ref<RectTransform> content;
  // The visible area; this object's rect when unset.
  Ref<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds the spring back takes, roughly
  bool inertia = true;
  float decelerationRate = 0.135f;   // velocity kept after one second
  float scrollSensitivity = 120.0f;  // canvas units per wheel step

  UiEvent<glm::vec2> onValueChanged;

  glm::vec2 normalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 position);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float x);
  // Canvas units per second the content moves by itself.
  glm::vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = glm::vec2(0.0f); }
  bool dragging() const { return dragging_; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnScroll(const PointerEvent& event) override;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  struct Bounds {
    Rect view;     // the viewport's rect
    Rect content;  // the content's rect in the viewport's space, grown to the view's size
  };
  bool Parts(RectTransform*& view, RectTransform*& list) const;
  Bounds Measure() const;
  // How far the content must move to be back within bounds after moving by `delta`.
  glm::vec2 Offset(glm::vec2 delta) const;
  glm::vec2 contentPosition() const;
  void SetContentPosition(glm::vec2 position);
  glm::vec2 PointerInView(glm::vec2 screen) const;
  void NotifyIfMoved();

  glm::vec2 velocity_{0.0f};
  bool dragging_ = false;
  bool scrolling_ = false;
  glm::vec2 pointerStart_{0.0f};
  glm::vec2 contentStart_{0.0f};
  glm::vec2 previousPosition_{0.0f};
  glm::vec2 reported_{-1.0f};
  mutable bool warned_ = false;
};

}  // namespace engine
