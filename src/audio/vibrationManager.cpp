/*
 * Reads the stored switch at every request, so a change takes effect with the next tap, then
 * passes the kind to the engine's haptics module.
 */
#include "audio/vibrationManager.h"

#include <spdlog/spdlog.h>

#include "audio/SoundManager.h"
#include "platform/Haptics.h"

namespace {

void PlayIfOn(engine::HapticKind kind) {
  if (!SoundManager::IsVibrationOn()) return;
  if (auto* haptics = engine::Engine::Current().GetModule<engine::Haptics>())
    haptics->Play(kind);
  else
    spdlog::debug("vibrationManager: no haptics module; add one with engine::AddAudio at start-up");
}

}  // namespace

void vibrationManager::Awake() {
  // A later instance does not displace one already registered.
  if (!instance) instance = this;
}

void vibrationManager::vibrateMediam() { PlayIfOn(engine::HapticKind::MediumImpact); }

void vibrationManager::vibrateWarning() { PlayIfOn(engine::HapticKind::Warning); }
