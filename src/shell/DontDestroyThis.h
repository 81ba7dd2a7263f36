#pragma once
// Placed on the object that carries the run-wide components (sounds, hosted services,
// advertising): the first copy is kept across every scene load, and a copy that arrives
// with a later load of a scene destroys its own object, so the first lives for the run.

#include "state/SingletonComponent.h"

class DontDestroyThis : public SingletonComponent<DontDestroyThis> {
 protected:
  // Replaces the base registration: keeps this object, or removes it when another live
  // copy already exists.
  void Awake() override;
};
