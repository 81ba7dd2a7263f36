#pragma once
// Base of the game's singleton components. Inst() returns the instance registered in the
// engine context's registry while it lives, otherwise the first live component of type T
// in the loaded scenes (searched on every call, never stored). Awake registers the first
// instance; a later copy is neither registered nor destroyed. A derived Awake that does
// not call this one leaves its class unregistered, to be found by the search.
//
// Inst() is for the edges: scene builders, src/app, and callbacks that arrive from the
// platform with no owner. A component reaches a sibling through a reference its scene
// builder handed it.

#include "platform/Engine.h"

template <class T>
class SingletonComponent : public engine::Component {
 public:
  static T* Inst() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    if (T* t = engine::Engine::Current().registry().Get<T>()) return t;
    return engine::FindObjectOfType<T>();
  }

 protected:
  void Awake() override { engine::Engine::Current().registry().Register<T>(static_cast<T&>(*this)); }
  // Whether this is the registered instance (a later copy is not).
  bool registered() const { return engine::Engine::Current().registry().Get<T>() == static_cast<const T*>(this); }
};

// A singleton whose name is a static field (`vibrationManager::instance`): reads and sets
// the current engine's registry entry for T, so it too lives and dies with the engine.
template <class T>
class RegisteredInstance {
 public:
  T* get() const { return engine::Engine::HasCurrent() ? engine::Engine::Current().registry().Get<T>() : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  RegisteredInstance& operator=(T* instance) {
    if (instance) engine::Engine::Current().registry().Register<T>(*instance);
    return *this;
  }
};
