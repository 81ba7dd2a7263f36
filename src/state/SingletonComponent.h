#pragma once
// Base of the game's singleton components. Inst() returns the registered instance while
// it lives, otherwise the first live component of type T in the loaded scenes (searched
// on every call, never stored). Awake registers the first instance; a later copy is
// neither registered nor destroyed. A derived Awake that does not call this one leaves
// its class unregistered, to be found by the search.

#include "platform/Engine.h"

template <class T>
class SingletonComponent : public engine::Component {
 public:
  static T* Inst() {
    if (T* t = _instance.get()) return t;
    return engine::FindObjectOfType<T>();
  }

 protected:
  void Awake() override {
    T* own = GetComponent<T>();
    if (_instance && _instance.get() != own) return;
    _instance = own;
  }

  static inline engine::Ref<T> _instance;
};
