/*
 * Gives click feedback through whichever of the sound and haptics managers exist, and hooks that
 * feedback to the Button beside a ButtonSound.
 */
#include "audio/ButtonSound.h"

#include <spdlog/spdlog.h>

#include "audio/SoundManager.h"
#include "audio/vibrationManager.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"

void ClickFeedback() {
  if (SoundManager* sounds = SoundManager::Inst()) sounds->Play("Btn", false, 0);
  if (vibrationManager* haptics = vibrationManager::instance.get()) haptics->vibrateMediam();
}

void ButtonSound::Awake() {
  // Looked up once, in Awake, so a Button added later gets no feedback from this component.
  auto* button = GetComponent<engine::Button>();
  if (!button) {
    spdlog::warn("ButtonSound: '{}' has no Button; add one to the same object", gameObject().name);
    return;
  }
  // One stateless callback shared by every ButtonSound.
  static const engine::UiEvent<>::Listener listener = &ClickFeedback;
  button->onClick.AddListener(listener);
}
