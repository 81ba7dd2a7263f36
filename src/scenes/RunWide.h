#pragma once
// The object that carries the run-wide components (sounds, hosted services, advertising):
// made by the first scene that asks for it, kept by its DontDestroyThis for the whole run.

#include "platform/Engine.h"

// The run-wide root, made on the first call.
engine::Transform& RunWideRoot();

// The component T to hand to a scene's components: the registered one, or, while a scene
// build still holds the activation of the one it just made (so it has not registered
// yet), that one.
template <class T>
T* ServiceToHand() {
  if (T* registered = T::Inst()) return registered;
  return engine::FindObjectOfType<T>(true);
}
