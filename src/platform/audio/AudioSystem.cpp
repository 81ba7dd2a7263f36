/*
 * Plays clips on SDL_mixer's channels, or lets the clock alone time them when no mixer is open.
 * Start gives each playback a Voice with a fresh serial, and owners_ holds the serial of the voice
 * that last took a channel. Stop, SetVolume and IsPlaying compare the two through Owns, so a voice
 * kept after its channel went to another playback cannot touch the newcomer. The constructor sets
 * a flag after each stage that succeeds, and the destructor goes by those flags when it undoes
 * them.
 */
#include "platform/audio/AudioSystem.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MixerLibrary.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
// About 23 ms at 44.1 kHz: short enough for a tap to feel immediate, long enough not to
// stutter on a busy frame.
constexpr int kBufferFrames = 1024;

// The clamp keeps the result within 0 to MIX_MAX_VOLUME (128), so 0.5 gives 64 and 1.7 gives 128.
// A negative level must not get through: SDL_mixer takes it as a query and leaves the volume as it
// was.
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
  subsystemStarted_ = true;
  std::string unloaded;
  mix_ = LoadMixer(unloaded);
  if (!mix_) {
    spdlog::warn("AudioSystem: {}; sounds are silent", unloaded);
    return;
  }
  if (mix_->OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
    spdlog::warn("AudioSystem: no audio device opens ({}); sounds are silent", SDL_GetError());
    return;
  }
  mixerOpen_ = true;
  // SDL_mixer returns the count it really allocated, so owners_ gets one slot per existing
  // channel, and channelCount reads that size.
  owners_.assign(static_cast<std::size_t>(mix_->AllocateChannels(kChannels)), 0);
  spdlog::info("AudioSystem: mixer open on '{}', {} channels", SDL_GetCurrentAudioDriver(), owners_.size());
}

AudioSystem::~AudioSystem() {
  if (mixerOpen_) mix_->HaltChannel(-1);
  // Left open, the mixer only mixes silence until the exit; the clips freed meanwhile are
  // taken off it under its lock (Mix_FreeChunk).
  if (leaveToExit_) return;
  if (mixerOpen_) mix_->CloseAudio();
  if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void QuitSdlButAudio() {
  // SDL_WasInit(0) names every started part.
  SDL_QuitSubSystem(SDL_WasInit(0) & ~static_cast<Uint32>(SDL_INIT_AUDIO));
}

Voice AudioSystem::Start(const AudioClip& clip, bool loop, float volume) {
  Voice voice;
  voice.serial = nextSerial_++;
  // A two-second clip started at clock time 10 ends at 12. The value decides only for a voice that
  // stays at channel -1; for one on a channel the mixer is asked.
  voice.endsAt = loop ? std::numeric_limits<double>::infinity() : clock_.unscaledTime + clip.length();
  if (!mixerOpen_ || !clip.chunk()) return voice;
  const int channel = FreeChannel();
  if (channel < 0) {
    spdlog::debug("AudioSystem::Start: all {} channels busy; '{}' plays silently", owners_.size(), clip.name());
    return voice;
  }
  // Volume first: the channel must not mix a single buffer at its previous level.
  mix_->Volume(channel, MixerVolume(volume));
  if (mix_->PlayChannelTimed(channel, clip.chunk(), loop ? -1 : 0, -1) < 0) {
    spdlog::debug("AudioSystem::Start: '{}' did not start ({}); it plays silently", clip.name(), SDL_GetError());
    return voice;
  }
  // Recorded only once the mixer has accepted the clip: after a failed start the voice keeps
  // channel -1 and is timed by the clock.
  owners_[static_cast<std::size_t>(channel)] = voice.serial;
  voice.channel = channel;
  return voice;
}

bool AudioSystem::IsPlaying(const Voice& voice) const {
  if (voice.serial == 0) return false;
  if (voice.channel < 0) return clock_.unscaledTime < voice.endsAt;
  return Owns(voice) && mix_->Playing(voice.channel) != 0;
}

void AudioSystem::Stop(const Voice& voice) {
  if (!Owns(voice)) return;
  mix_->HaltChannel(voice.channel);
  owners_[static_cast<std::size_t>(voice.channel)] = 0;
}

void AudioSystem::SetVolume(const Voice& voice, float volume) {
  if (Owns(voice)) mix_->Volume(voice.channel, MixerVolume(volume));
}

bool AudioSystem::Owns(const Voice& voice) const {
  return mixerOpen_ && voice.serial != 0 && voice.channel >= 0 &&
         static_cast<std::size_t>(voice.channel) < owners_.size() &&
         owners_[static_cast<std::size_t>(voice.channel)] == voice.serial;
}

// Takes the lowest idle channel, else doubles the pool up to kMaxChannels. With all 32 busy it
// grows to 64 and returns 32, the first new index; at 256 it cannot grow and returns -1.
int AudioSystem::FreeChannel() {
  const int count = channelCount();
  for (int c = 0; c < count; ++c)
    if (mix_->Playing(c) == 0) return c;
  const int grown = std::min(count * 2, kMaxChannels);
  if (grown == count) return -1;
  owners_.resize(static_cast<std::size_t>(mix_->AllocateChannels(grown)), 0);
  return channelCount() > count ? count : -1;
}

void AudioSystem::SetMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  if (mixerOpen_) mix_->MasterVolume(static_cast<int>(std::lround(masterVolume_ * MIX_MAX_VOLUME)));
}

void AudioSystem::SetPaused(bool paused) {
  paused_ = paused;
  if (!mixerOpen_) return;
  if (paused)
    mix_->Pause(-1);
  else
    mix_->Resume(-1);
}

}  // namespace engine
