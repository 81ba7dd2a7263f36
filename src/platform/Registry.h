#pragma once
// The engine context's table of the game's singletons: at most one component per type,
// found by that type. The engine owns it, so a registered instance never outlives its
// engine or leaks into the next one (tests make one engine per test). A registered
// component that is destroyed reads as none.
//
//   engine.registry().Register<SoundManager>(*this);   // false: another one lives
//   SoundManager* sound = engine.registry().Get<SoundManager>();

#include <typeindex>
#include <unordered_map>

#include "platform/Component.h"

namespace engine {

class Registry {
 public:
  // The live component registered as T, or null.
  template <class T>
  T* Get() const {
    const auto it = entries_.find(std::type_index(typeid(T)));
    return it == entries_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  // Registers `instance` as the T unless another live T is registered; says whether
  // `instance` is the registered one now.
  template <class T>
  bool Register(T& instance) {
    Ref<Component>& slot = entries_[std::type_index(typeid(T))];
    if (slot && slot.get() != &instance) return false;
    slot = &instance;
    return true;
  }
  void Clear() { entries_.clear(); }

 private:
  std::unordered_map<std::type_index, Ref<Component>> entries_;
};

}  // namespace engine
