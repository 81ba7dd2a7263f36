#pragma once
// Sound output. With a device, SDL_mixer mixes every playback on its own channel (32 to
// start, more when a burst of effects needs them); it is loaded only then (MixerLibrary.h). Headless, or on a machine where no
// audio device opens, the silent backend keeps the same books by the clock alone: a
// playback lasts its clip's length in real time, so the game runs identically. Main
// thread only; sources reach it through the engine.

#include <cstdint>
#include <vector>

#include "platform/Engine.h"

namespace engine {

class AudioClip;
struct MixerLibrary;

enum class AudioBackend { Silent, Mixer };

// One playback. A voice whose channel has since been given to another playback reads as
// ended; the default voice is no playback.
struct Voice {
  int channel = -1;          // mixer channel; -1 for a silent voice
  std::uint64_t serial = 0;  // 0: none
  double endsAt = 0;         // silent voices: real time of the end
};

class AudioSystem : public EngineModule {
 public:
  static constexpr int kChannels = 32;
  static constexpr int kMaxChannels = 256;

  // Starts SDL audio and opens the mixer unless `headless`; without a device it stays
  // silent and says so once. `clock` is the engine's and must outlive this module.
  AudioSystem(const FrameClock& clock, bool headless);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  AudioBackend backend() const { return mixerOpen_ ? AudioBackend::Mixer : AudioBackend::Silent; }
  int channelCount() const { return static_cast<int>(owners_.size()); }

  // Starts `clip` from its beginning at `volume` (0..1), forever when `loop`. A clip
  // decoded without a mixer, or a burst beyond kMaxChannels, plays silently.
  Voice Start(const AudioClip& clip, bool loop, float volume);
  bool IsPlaying(const Voice& voice) const;
  void Stop(const Voice& voice);
  void SetVolume(const Voice& voice, float volume);

  // The volume over every playback (0..1), and the pause of all of them: what a full-screen
  // advertisement may take while it shows and the game gives back afterwards. Silent
  // playbacks keep their timing while paused.
  float masterVolume() const { return masterVolume_; }
  void SetMasterVolume(float volume);
  bool paused() const { return paused_; }
  void SetPaused(bool paused);

  // For a program that ends when this module goes: every playback stops then, but the
  // device stays open and SDL's audio stays started, for the exit to end. Closing would
  // make the player wait on a closed window: SDL's ALSA hot-plug thread notices a quit only
  // after its next tenth of a second of sleep, and an ALSA device closes after two buffers.
  // The program then quits SDL's other parts only (QuitSdlButAudio).
  void LeaveDeviceToExit() { leaveToExit_ = true; }

 private:
  bool Owns(const Voice& voice) const;
  int FreeChannel();

  const FrameClock& clock_;
  const MixerLibrary* mix_ = nullptr;  // SDL_mixer, once a device is to be opened
  bool subsystemStarted_ = false;
  bool mixerOpen_ = false;
  std::vector<std::uint64_t> owners_;  // serial of the voice on each channel, 0 if none
  std::uint64_t nextSerial_ = 1;
  float masterVolume_ = 1.0f;
  bool paused_ = false;
  bool leaveToExit_ = false;
};

// SDL_Quit for every part of SDL that is started except audio (see LeaveDeviceToExit).
void QuitSdlButAudio();

}  // namespace engine
