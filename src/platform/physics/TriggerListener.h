#pragma once
// Trigger callbacks. A component that also derives from TriggerListener hears when a
// trigger collider and another collider start and stop overlapping; the world calls every
// listener on both colliders' objects (and on their rigid bodies' objects), after the
// physics step, never inside it. An exit is also reported when one of the two is
// disabled, deactivated or destroyed while they overlap (at that moment, so `other` can
// still be read); a rigid body switched off or changed in type reports at the next step.
// Listeners on objects that are inactive or being destroyed are skipped; a component's
// enabled flag does not matter.

namespace engine {

class Collider2D;

class TriggerListener {
 public:
  virtual ~TriggerListener() = default;
  // `other` is the collider on the other side; valid for the duration of the call.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

}  // namespace engine
