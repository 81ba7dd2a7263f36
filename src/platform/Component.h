#pragma once
// Base of all behaviour attached to a GameObject. The engine calls the hooks below; the
// exact order is written down in Lifecycle.md beside this file.

#include <cstdint>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
 public:
  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  // Switching a component on or off calls OnEnable / OnDisable when its object is active.
  // Its routines keep running while it is off; only Update-style hooks stop.
  void SetEnabled(bool on);
  // Enabled and on an object that is active in the hierarchy (OnEnable has run).
  bool isActiveAndEnabled() const { return live_; }

  template <class T> T* GetComponent() const;

  // Starts `routine` at once: it runs until its first wait, then resumes once per frame
  // after Update. It stops when this component or its object is destroyed, or when the
  // object is deactivated. May be called only while the object is active.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

 protected:
  Component() = default;

  virtual void Awake() {}        // once, the first time the object is active in the hierarchy
  virtual void OnEnable() {}     // each time it becomes active and enabled
  virtual void Start() {}        // once, before its first Update
  // The three per-frame hooks. The base versions do nothing; the first call of one tells
  // the engine that this component has no such hook, so it is not called again.
  virtual void Update();         // every frame while active and enabled
  virtual void LateUpdate();     // every frame, after routines and tweens
  virtual void FixedUpdate();    // every fixed step (0.02 s of game time by default)
  virtual void OnDisable() {}    // when it stops being active and enabled
  virtual void OnDestroy() {}    // when destroyed, if Awake had run

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;            // OnEnable has run without a matching OnDisable
  bool started_ = false;
  bool activationHeld_ = false;  // created inside an activation batch, not yet activated
  std::uint8_t hooksAbsent_ = 0;  // per-frame hooks this component turned out not to have (bit per FrameHook)
  int hookSlot_[3] = {-1, -1, -1};  // index in each of the engine's per-frame lists while live
};

}  // namespace engine
