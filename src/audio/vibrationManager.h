#pragma once
// The single entry point for haptics: a medium tap or a warning pattern, only while the
// stored haptics switch (SoundManager::IsVibrationOn) is on. The first instance created
// registers itself in `instance` (the engine context's registry); callers check it before use.

#include "platform/Engine.h"
#include "state/SingletonComponent.h"

class vibrationManager : public engine::Component {
 public:
  static inline RegisteredInstance<vibrationManager> instance;

  void vibrateMediam();
  void vibrateWarning();

 protected:
  void Awake() override;
};
