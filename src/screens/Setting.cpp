#include "screens/Setting.h"

#include "audio/SoundManager.h"
#include "online/HostedServices.h"
#include "platform/Assert.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTweens.h"
#include "shell/PopupStack.h"

namespace {

void TweenTo(const engine::Ref<engine::Slider>& slider, const char* field, bool on) {
  if (TORNEL_WIRED(slider, "Setting", field)) engine::TweenSliderValue(*slider, on ? 1.0f : 0.0f, Setting::kToggleSeconds);
}

}  // namespace

void Setting::Awake() {
  SingletonComponent::Awake();
  SetToggle();
}

void Setting::OnEnable() {
  SetToggle();
  HostedServices::LogScreenView("Setting");
}

void Setting::SetToggle() {
  TweenTo(soundSlider, "soundSlider", SoundManager::IsSoundOn());
  TweenTo(musicSlider, "musicSlider", SoundManager::IsMusicOn());
  TweenTo(vibrateSlider, "vibrateSlider", SoundManager::IsVibrationOn());
  if (TORNEL_WIRED(sound, "Setting", "sound")) sound->PlayMusic(SoundManager::IsMusicOn());
}

void Setting::Sound_Btn_Click() {
  SoundManager::IsSoundOn(!SoundManager::IsSoundOn());
  SetToggle();
}

void Setting::Music_Btn_Click() {
  SoundManager::IsMusicOn(!SoundManager::IsMusicOn());
  SetToggle();
  if (sound) sound->PlayMusic(SoundManager::IsMusicOn());
}

void Setting::Vibration_Btn_Click() {
  SoundManager::IsVibrationOn(!SoundManager::IsVibrationOn());
  SetToggle();
}

// The close button carries the click sound itself (every popup's close does).
void Setting::Close_Btn_Click() { ClosePopup(gameObject()); }
