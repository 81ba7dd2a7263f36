/*
 * Turns play requests into voices of the AudioSystem, holding at most one at a time. An immediate
 * start runs CanPlay, Stop and Begin in turn; a delayed one stores a deadline that Update compares
 * with the unscaled clock.
 */
#include "platform/audio/AudioSource.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/audio/AudioClip.h"

namespace engine {
namespace {

// Null without an engine or module, so Stop, which the destructor also calls, can run when either
// is gone.
AudioSystem* System() { return Engine::HasCurrent() ? Engine::Current().GetModule<AudioSystem>() : nullptr; }

double Now() { return Engine::Current().clock().unscaledTime; }

}  // namespace

// A source destroyed before its object was ever activated gets no OnDisable.
AudioSource::~AudioSource() { Stop(); }

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (AudioSystem* system = System()) system->SetVolume(voice_, volume_);
}

void AudioSource::Play() {
  // Checked before Stop, so a refused call leaves a playback under way untouched.
  if (!CanPlay("AudioSource::Play")) return;
  Stop();
  Begin();
}

void AudioSource::PlayDelayed(float seconds) {
  if (!CanPlay("AudioSource::PlayDelayed")) return;
  Stop();
  if (seconds <= 0) {
    Begin();
    return;
  }
  waiting_ = true;
  startAt_ = Now() + seconds;
}

void AudioSource::Stop() {
  waiting_ = false;
  if (AudioSystem* system = System()) system->Stop(voice_);
  // The system's Stop ignores a silent voice, which has no channel; without this reset it would
  // read as playing until its end time.
  voice_ = {};
}

bool AudioSource::isPlaying() const {
  if (waiting_) return true;
  const AudioSystem* system = System();
  return system && system->IsPlaying(voice_);
}

void AudioSource::Update() {
  if (waiting_ && Now() >= startAt_) {
    // Cleared first so that the start happens once and isPlaying goes on to ask the voice.
    waiting_ = false;
    Begin();
  }
}

void AudioSource::OnDisable() { Stop(); }

bool AudioSource::CanPlay(const char* caller) const {
  if (!clip_) {
    spdlog::warn("{}: '{}' has no clip; call SetClip first", caller, gameObject().name);
    return false;
  }
  if (!System()) {
    spdlog::warn("{}: no AudioSystem module; add one with engine::AddAudio at start-up", caller);
    return false;
  }
  if (!gameObject().activeInHierarchy()) {
    spdlog::warn("{}: '{}' is inactive; activate it before playing", caller, gameObject().name);
    return false;
  }
  return true;
}

void AudioSource::Begin() { voice_ = System()->Start(*clip_, loop_, volume_); }

}  // namespace engine
