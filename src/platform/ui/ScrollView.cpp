/*
 * Moves a content rectangle within a viewport by drag, wheel, inertia and spring. Measure puts
 * both rectangles in the viewport's space and Offset turns them into the correction that brings
 * the content back in bounds; dragging, wheel and LateUpdate build on these. The pointer handlers
 * move the content at once, while LateUpdate handles motion without a finger, samples the drag
 * speed and then reports a changed normalized position. The content must be a direct child of the
 * viewport, or the measured bounds are empty.
 */
#include "platform/ui/ScrollView.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

// Below this many canvas units out of bounds the content is put exactly on its end.
constexpr float kSettled = 0.01f;
constexpr float kStopSpeed = 1.0f;  // canvas units per second

// A critically damped spring towards `target` (Game Programming Gems 4, 1.10).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps omega finite when the smoothing time is zero or negative.
  smoothTime = std::max(smoothTime, 1e-4f);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // True when the step has passed the target, or when the value started on it and did not rise
  // above it. The value then lands on the target and its speed is dropped, so it does not swing
  // back.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = 0.0f;
  }
  return out;
}

// How far content pulled `overStretch` past an end moves: less and less the further it goes.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  // The result approaches viewSize but does not exceed it. With a view of 400, a pull of 400 gives
  // (1 - 1 / 1.55) * 400, about 142. The sign follows overStretch.
  return (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize *
         (overStretch < 0 ? -1.0f : 1.0f);
}

}  // namespace

bool ScrollView::Parts(RectTransform*& view, RectTransform*& list) const {
  view = viewport ? viewport.get() : GetComponent<RectTransform>();
  list = content.get();
  if (!view || !list) return false;
  // Measure adds the content's local position straight to its rectangle, which gives viewport
  // coordinates only when the viewport is the parent.
  if (list->transform().parent() != &view->transform()) {
    if (!warned_)
      spdlog::warn("ScrollView: the content of '{}' must be a direct child of its viewport; it does not scroll",
                   gameObject().name);
    warned_ = true;
    return false;
  }
  return true;
}

ScrollView::Bounds ScrollView::Measure() const {
  RectTransform *view = nullptr, *list = nullptr;
  if (!Parts(view, list)) return {};
  Bounds b;
  b.view = view->rect();
  const Rect own = list->rect();
  b.content = {glm::vec2(list->transform().localPosition()) + own.min, own.size};
  // Content smaller than the view cannot scroll: it counts as view-sized around its pivot.
  for (int a = 0; a < 2; ++a) {
    // Growing by the pivot's share keeps the pivot at the same fraction of the box. With a view of
    // 400, content of 300 and a pivot of 1, the low edge drops by 100 and the high edge stays;
    // with a pivot of 0.5 each side gains 50.
    const float excess = b.view.size[a] - b.content.size[a];
    if (excess > 0.0f) {
      b.content.min[a] -= excess * list->pivot()[a];
      b.content.size[a] = b.view.size[a];
    }
  }
  return b;
}

glm::vec2 ScrollView::Offset(glm::vec2 delta) const {
  glm::vec2 offset(0.0f);
  if (movementType == MovementType::Unrestricted) return offset;
  const Bounds b = Measure();
  const glm::vec2 lo = b.content.min + delta, hi = lo + b.content.size;
  const bool axes[2] = {horizontal, vertical};
  for (int a = 0; a < 2; ++a) {
    if (!axes[a]) continue;
    // Only one end can be out at a time, since Measure has made the content at least as large as
    // the view. A gap at the low end gives a negative offset, a gap at the high end a positive
    // one.
    if (lo[a] > b.view.min[a])
      offset[a] = b.view.min[a] - lo[a];
    else if (hi[a] < b.view.max()[a])
      offset[a] = b.view.max()[a] - hi[a];
  }
  return offset;
}

glm::vec2 ScrollView::contentPosition() const { return content ? content->anchoredPosition() : glm::vec2(0.0f); }

void ScrollView::SetContentPosition(glm::vec2 position) {
  if (!content) return;
  glm::vec2 p = content->anchoredPosition();
  if (horizontal) p.x = position.x;
  if (vertical) p.y = position.y;
  content->SetAnchoredPosition(p);
}

glm::vec2 ScrollView::normalizedPosition() const {
  const Bounds b = Measure();
  glm::vec2 n(0.0f);
  for (int a = 0; a < 2; ++a) {
    // Room is the distance the content can travel. With a view from -200 to 200 and content of
    // 1000 starting at -500, room is 600 and the result is 300 / 600 = 0.5. Without room the
    // division is avoided and the answer is 0 or 1.
    const float room = b.content.size[a] - b.view.size[a];
    if (room <= kSettled)
      n[a] = b.view.min[a] > b.content.min[a] ? 1.0f : 0.0f;
    else
      n[a] = (b.view.min[a] - b.content.min[a]) / room;
  }
  return n;
}

void ScrollView::SetNormalizedPosition(glm::vec2 position) {
  SetHorizontalNormalizedPosition(position.x);
  SetVerticalNormalizedPosition(position.y);
}

void ScrollView::SetVerticalNormalizedPosition(float y) {
  const Bounds b = Measure();
  // The inverse of normalizedPosition. With the view's low edge at -200 and 600 of room, y = 1
  // puts the content's low edge at -800, so the tops line up. The shift is added to the anchored
  // position because anchored and local positions differ by a constant.
  const float target = b.view.min.y - y * (b.content.size.y - b.view.size.y);
  const glm::vec2 p = contentPosition();
  if (content) content->SetAnchoredPosition({p.x, p.y + target - b.content.min.y});
  // Left-over speed would carry the content away from the position just set.
  velocity_.y = 0.0f;
}

void ScrollView::SetHorizontalNormalizedPosition(float x) {
  const Bounds b = Measure();
  const float target = b.view.min.x - x * (b.content.size.x - b.view.size.x);
  const glm::vec2 p = contentPosition();
  if (content) content->SetAnchoredPosition({p.x + target - b.content.min.x, p.y});
  velocity_.x = 0.0f;
}

glm::vec2 ScrollView::PointerInView(glm::vec2 screen) const {
  RectTransform *view = nullptr, *list = nullptr;
  if (!Parts(view, list)) return glm::vec2(0.0f);
  return glm::vec2(view->transform().InverseTransformPoint(ScreenToCanvasWorld(screen)));
}

void ScrollView::OnPointerDown(const PointerEvent&) { StopMovement(); }

void ScrollView::OnBeginDrag(const PointerEvent& event) {
  // Both starting points are kept so that each drag event works from the total movement. The
  // pointer is measured in the viewport, which does not move with the content, so moving the
  // content does not feed back into the measurement.
  pointerStart_ = PointerInView(event.position);
  contentStart_ = contentPosition();
  dragging_ = true;
}

void ScrollView::OnDrag(const PointerEvent& event) {
  if (!dragging_) return;
  glm::vec2 position = contentStart_ + (PointerInView(event.position) - pointerStart_);
  // Offset expects a movement from where the content is now, not an absolute position. Adding the
  // result puts the content on its end; the elastic case then lets it out again by the damped
  // amount.
  const glm::vec2 offset = Offset(position - contentPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    const Rect view = Measure().view;
    for (int a = 0; a < 2; ++a)
      if (offset[a] != 0.0f) position[a] -= RubberDelta(offset[a], view.size[a]);
  }
  SetContentPosition(position);
}

void ScrollView::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollView::OnScroll(const PointerEvent& event) {
  glm::vec2 steps = event.scrollDelta;
  // A list that only scrolls sideways takes the ordinary wheel as well.
  if (horizontal && !vertical && steps.x == 0.0f) steps.x = -steps.y;
  // Turning the wheel away from the user shows what lies above: the content moves down.
  glm::vec2 position = contentPosition() + glm::vec2(-steps.x, -steps.y) * scrollSensitivity;
  // Only clamped movement is corrected here. Elastic content may pass its end by a wheel step and
  // is pulled back in LateUpdate.
  if (movementType == MovementType::Clamped) position += Offset(position - contentPosition());
  SetContentPosition(position);
  scrolling_ = true;
}

void ScrollView::Start() {
  // Taking the opening position as already seen keeps it from being reported as a change.
  previousPosition_ = contentPosition();
  reported_ = normalizedPosition();
}

void ScrollView::LateUpdate() {
  if (!content) return;
  const float dt = Time::unscaledDeltaTime();
  // A zero time step would divide by zero in the drag speed below.
  if (dt > 0.0f) {
    const glm::vec2 offset = Offset(glm::vec2(0.0f));
    if (!dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
      glm::vec2 position = contentPosition();
      const bool axes[2] = {horizontal, vertical};
      for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        if (movementType == MovementType::Elastic && offset[a] != 0.0f) {
          if (std::abs(offset[a]) < kSettled) {
            position[a] += offset[a];
            velocity_[a] = 0.0f;
            continue;
          }
          float speed = velocity_[a];
          // In a frame with a wheel step the spring is three times slower, so it does not cancel
          // the step at once.
          const float smooth = elasticity * (scrolling_ ? 3.0f : 1.0f);
          position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, smooth, dt);
          velocity_[a] = std::abs(speed) < kStopSpeed ? 0.0f : speed;
        } else if (inertia) {
          // Raising the rate to dt makes the slowdown independent of the frame rate: at 0.135, a
          // speed of 1000 is about 367 after half a second and 135 after a whole one.
          velocity_[a] *= std::pow(decelerationRate, dt);
          if (std::abs(velocity_[a]) < kStopSpeed) velocity_[a] = 0.0f;
          position[a] += velocity_[a] * dt;
        } else {
          velocity_[a] = 0.0f;
        }
      }
      if (movementType == MovementType::Clamped) position += Offset(position - contentPosition());
      SetContentPosition(position);
    }
    if (dragging_ && inertia) {
      const glm::vec2 fresh = (contentPosition() - previousPosition_) / dt;
      // Blending evens out jumpy pointer samples: at 60 frames a second the speed closes about a
      // sixth of the gap each frame. The cap at 1 keeps frames longer than 0.1 s from
      // overshooting. This speed is what inertia continues with after release.
      velocity_ += (fresh - velocity_) * std::min(dt * 10.0f, 1.0f);
    }
  }
  // Stored after this frame's motion, so the next difference also covers the drag events that
  // arrive in between.
  previousPosition_ = contentPosition();
  scrolling_ = false;
  NotifyIfMoved();
}

void ScrollView::NotifyIfMoved() {
  const glm::vec2 now = normalizedPosition();
  if (now == reported_) return;
  // Stored before the listeners run, so a move made by one of them counts as a new change at the
  // next check.
  reported_ = now;
  onValueChanged.Invoke(now);
}

}  // namespace engine
