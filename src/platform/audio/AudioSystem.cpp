/*
 * Hands out voices with rising serials and records in owners_ which serial holds each mixer
 * channel. Calls on a voice reach the mixer only while that record matches, so a stale copy cannot
 * stop or change a sound that took over its channel. Without a mixer, samples or a free channel,
 * Start still returns a voice, with channel -1, which is timed by the clock.
 */
#include "platform/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/audio/AudioClip.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
// About 23 ms at 44.1 kHz: short enough for a tap to feel immediate, long enough not to
// stutter on a busy frame.
constexpr int kBufferFrames = 1024;

// MIX_MAX_VOLUME is 128, so 0.5 becomes 64.
int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

AudioSystem::AudioSystem(const FrameClock& clock, bool headless) : clock_(clock) {
  if (headless) {
    spdlog::info("AudioSystem: headless, sounds are silent");
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    spdlog::warn("AudioSystem: SDL audio did not start ({}); sounds are silent", SDL_GetError());
    return;
  }
  // Kept apart from mixerOpen_: if the mixer then fails to open, the destructor still has to quit
  // the subsystem, but must not close a mixer.
  subsystemStarted_ = true;
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
    spdlog::warn("AudioSystem: no audio device opens ({}); sounds are silent", Mix_GetError());
    return;
  }
  mixerOpen_ = true;
  owners_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)), 0);
  spdlog::info("AudioSystem: mixer open on '{}', {} channels", SDL_GetCurrentAudioDriver(), owners_.size());
}

AudioSystem::~AudioSystem() {
  if (mixerOpen_) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
  }
  if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Voice AudioSystem::Start(const AudioClip& clip, bool loop, float volume) {
  Voice voice;
  voice.serial = nextSerial_++;
  // At time 10 a clip of 2.5 seconds ends at 12.5; infinity keeps a silent loop playing until its
  // source lets go of it.
  voice.endsAt = loop ? std::numeric_limits<double>::infinity() : clock_.unscaledTime + clip.length();
  if (!mixerOpen_ || !clip.chunk()) return voice;
  const int channel = FreeChannel();
  if (channel < 0) {
    spdlog::debug("AudioSystem::Start: all {} channels busy; '{}' plays silently", owners_.size(), clip.name());
    return voice;
  }
  // Volume first: the channel must not mix a single buffer at its previous level.
  Mix_Volume(channel, MixerVolume(volume));
  if (Mix_PlayChannel(channel, clip.chunk(), loop ? -1 : 0) < 0) {
    spdlog::debug("AudioSystem::Start: '{}' did not start ({}); it plays silently", clip.name(), Mix_GetError());
    return voice;
  }
  // Recorded only after the start succeeded; on the earlier returns the voice keeps channel -1 and
  // runs by the clock.
  owners_[static_cast<std::size_t>(channel)] = voice.serial;
  voice.channel = channel;
  return voice;
}

bool AudioSystem::IsPlaying(const Voice& voice) const {
  if (voice.serial == 0) return false;
  if (voice.channel < 0) return clock_.unscaledTime < voice.endsAt;
  // A paused channel still counts as playing for Mix_Playing, so a pause does not make a voice
  // read as ended.
  return Owns(voice) && Mix_Playing(voice.channel) != 0;
}

void AudioSystem::Stop(const Voice& voice) {
  if (!Owns(voice)) return;
  Mix_HaltChannel(voice.channel);
  owners_[static_cast<std::size_t>(voice.channel)] = 0;
}

void AudioSystem::SetVolume(const Voice& voice, float volume) {
  if (Owns(voice)) Mix_Volume(voice.channel, MixerVolume(volume));
}

// The serial decides: if voice 5 had channel 3 and voice 9 now has it, owners_[3] is 9 and voice 5
// owns nothing.
bool AudioSystem::Owns(const Voice& voice) const {
  return mixerOpen_ && voice.serial != 0 && voice.channel >= 0 &&
         static_cast<std::size_t>(voice.channel) < owners_.size() &&
         owners_[static_cast<std::size_t>(voice.channel)] == voice.serial;
}

// A channel whose sound ended is reused even though owners_ still names the old voice; Start
// overwrites that entry.
int AudioSystem::FreeChannel() {
  const int count = channelCount();
  for (int c = 0; c < count; ++c)
    if (Mix_Playing(c) == 0) return c;
  // Doubles from 32 through 64 and 128 to 256, where the count can grow no further and the caller
  // gets -1.
  const int grown = std::min(count * 2, kMaxChannels);
  if (grown == count) return -1;
  owners_.resize(static_cast<std::size_t>(Mix_AllocateChannels(grown)), 0);
  // The first added channel has the old count as its index; if the mixer added none, there is
  // nothing to hand out.
  return channelCount() > count ? count : -1;
}

void AudioSystem::SetMasterVolume(float volume) {
  // Stored without a mixer too, so masterVolume() returns what was set.
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  if (mixerOpen_) Mix_MasterVolume(static_cast<int>(std::lround(masterVolume_ * MIX_MAX_VOLUME)));
}

void AudioSystem::SetPaused(bool paused) {
  paused_ = paused;
  if (!mixerOpen_) return;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

}  // namespace engine
