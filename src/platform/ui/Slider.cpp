/*
 * Holds one value inside a range and keeps the anchors of the fill and handle in step with it.
 * Pointer positions become a fraction of the track, then a value, and end in Set like the public
 * setters. Set clamps, drops unchanged values, stores, moves the visuals and only then notifies,
 * so listeners see the slider already updated.
 */
#include "platform/ui/Slider.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

bool Vertical(SliderDirection d) { return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

}  // namespace

void Slider::SetRange(float min, float max) {
  if (min > max) {
    spdlog::warn("Slider::SetRange: minimum {} above maximum {} on '{}'; swapped", min, max, gameObject().name);
    std::swap(min, max);
  }
  min_ = min;
  max_ = max;
  // Set returns early when the value still fits, yet its fraction may have moved: 5 is 0.5 of
  // 0..10 but 0.25 of 0..20. Hence the separate UpdateVisuals below.
  Set(value_, true);
  UpdateVisuals();
}

float Slider::Clamped(float v) const {
  v = std::clamp(v, min_, max_);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float v, bool notify) {
  v = Clamped(v);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetNormalizedValue(float normalized) { SetValue(min_ + (max_ - min_) * normalized); }

void Slider::UpdateVisuals() {
  const float n = std::clamp(normalizedValue(), 0.0f, 1.0f);
  const int axis = Vertical(direction) ? 1 : 0;
  const bool reversed = Reversed(direction);
  if (RectTransform* fill = fillRect.get()) {
    glm::vec2 lo(0.0f), hi(1.0f);
    // Reversed directions grow from the far end: at n = 0.25 the fill spans 0.75..1 along the
    // axis.
    if (reversed)
      lo[axis] = 1.0f - n;
    else
      hi[axis] = n;
    fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = handleRect.get()) {
    glm::vec2 lo(0.0f), hi(1.0f);
    lo[axis] = hi[axis] = reversed ? 1.0f - n : n;
    handle->SetAnchors(lo, hi);
  }
}

void Slider::SetFromPointer(glm::vec2 screen) {
  // The fill's parent is measured, not the fill, because the fill's own extent changes with the
  // value.
  const RectTransform* track = fillRect && fillRect->transform().parent()
                                   ? fillRect->transform().parent()->gameObject().GetComponent<RectTransform>()
                                   : GetComponent<RectTransform>();
  if (!track) return;
  const Rect r = track->rect();
  const glm::vec2 local(track->transform().InverseTransformPoint(ScreenToCanvasWorld(screen)));
  const int axis = Vertical(direction) ? 1 : 0;
  if (r.size[axis] <= 0.0f) return;
  // With min -100 and size 200, a local 50 gives 0.75, or 0.25 when reversed; drags past an end
  // stay at that end.
  float n = std::clamp((local[axis] - r.min[axis]) / r.size[axis], 0.0f, 1.0f);
  if (Reversed(direction)) n = 1.0f - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEvent& event) {
  if (!IsInteractable()) return;
  held_ = true;
  SetFromPointer(event.position);
}

void Slider::OnPointerUp(const PointerEvent&) { held_ = false; }

void Slider::OnDrag(const PointerEvent& event) {
  if (IsInteractable()) SetFromPointer(event.position);
}

}  // namespace engine
