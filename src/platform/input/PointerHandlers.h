#pragma once
// Interfaces a component implements to hear the pointer. A press on a collider in the
// world calls OnPointerDown on every component of the collider's object that implements
// PointerDownHandler. Widgets of the user interface get the whole set: the handler is the
// nearest object, from the widget hit upwards through its parents, that implements it.
// Every call comes from the input module at the start of a frame (before Update), on the
// main thread.
//
//   class Screw : public engine::Component, public engine::PointerDownHandler {
//     void OnPointerDown(const engine::PointerEvent& e) override { Lift(); }
//   };

#include "platform/input/PointerEvent.h"

namespace engine {

class PointerDownHandler {
 public:
  virtual void OnPointerDown(const PointerEvent& event) = 0;

 protected:
  ~PointerDownHandler() = default;
};

// The pointer that went down on this object came up (wherever it is now).
class PointerUpHandler {
 public:
  virtual void OnPointerUp(const PointerEvent& event) = 0;

 protected:
  ~PointerUpHandler() = default;
};

// The pointer came up over the object it went down on, without a drag in between.
class PointerClickHandler {
 public:
  virtual void OnPointerClick(const PointerEvent& event) = 0;

 protected:
  ~PointerClickHandler() = default;
};

// A press that moved further than the drag threshold. Once a drag begins, a press target
// that is not the drag handler gets OnPointerUp and no click.
class DragHandler {
 public:
  virtual void OnBeginDrag(const PointerEvent& event) = 0;
  virtual void OnDrag(const PointerEvent& event) = 0;
  virtual void OnEndDrag(const PointerEvent& event) = 0;

 protected:
  ~DragHandler() = default;
};

// The mouse wheel turned over the object.
class ScrollHandler {
 public:
  virtual void OnScroll(const PointerEvent& event) = 0;

 protected:
  ~ScrollHandler() = default;
};

}  // namespace engine
