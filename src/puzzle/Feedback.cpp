/*
 * Looks up the sound or haptics manager on each call and keeps no pointer between calls.
 */
#include "puzzle/Feedback.h"

#include "audio/SoundManager.h"
#include "audio/vibrationManager.h"

void PlayPuzzleSound(const std::string& id) {
  if (SoundManager* sound = SoundManager::Inst()) sound->Play(id, false, 0);
}

void VibrateMedium() {
  if (vibrationManager* haptics = vibrationManager::instance.get()) haptics->vibrateMediam();
}
