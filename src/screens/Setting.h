#pragma once
// The settings screen, in the home scene and as a popup of the level: the sound, music and
// haptics switches. Each switch is a slider shown at 1 when on and 0 when off; a press on
// one flips the stored switch, which acts at once (an effect or a tap asked for later reads
// it; the music starts or stops here). The screen is a popup of its scene's stack and closes
// through it, so it is the same component in either scene.
//
// The sound manager is handed in by the builder; the switches themselves are the stored
// ones of SoundManager, read and written here.

#include "platform/Engine.h"
#include "state/SingletonComponent.h"

namespace engine {
class Slider;
}  // namespace engine
class SoundManager;

class Setting : public SingletonComponent<Setting> {
 public:
  static constexpr float kToggleSeconds = 0.2f;

  // --- scene data ---
  engine::Ref<engine::Slider> soundSlider, musicSlider, vibrateSlider;
  engine::Ref<SoundManager> sound;

  // Moves each slider to its stored switch (1 on, 0 off) over kToggleSeconds, then starts
  // or stops the music by its switch.
  void SetToggle();
  void Sound_Btn_Click();
  void Music_Btn_Click();
  void Vibration_Btn_Click();
  void Close_Btn_Click();

 protected:
  void Awake() override;
  void OnEnable() override;
};
