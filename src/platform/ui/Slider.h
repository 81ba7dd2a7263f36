#pragma once
// A value between a minimum and a maximum, set by pressing or dragging along the
// slider's rect and shown by a fill (its anchors span up to the value) and a handle
// (anchored at the value).

#include "platform/Object.h"
#include "platform/input/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Selectable, public PointerDownHandler, public PointerUpHandler, public DragHandler {
 public:
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  bool wholeNumbers = false;

  // Called with the new value whenever it changes (not by SetValueWithoutNotify).
  UiEvent<float> onValueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // A range whose ends are swapped is put in order (logged); the value is clamped into it.
  void SetRange(float min, float max);
  float value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // The value as 0..1 of the range.
  float normalizedValue() const;
  void SetNormalizedValue(float normalized);

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent&) override {}
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent&) override {}

 protected:
  // Keeps the fill and handle on the value, also when they were set after it.
  void LateUpdate() override { UpdateVisuals(); }

 private:
  float Clamped(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(glm::vec2 screen);

  float min_ = 0.0f, max_ = 1.0f, value_ = 0.0f;
};

}  // namespace engine
