#pragma once
// Plays every sound of the game by a short text id. Definitions are the assets labelled
// "AudioClips" in the asset folders' audio/ folder, loaded when the manager starts; each playback is a throw-away child
// object "sound_<id>" with an audio source. One-shots are reaped the frame after they
// end; loops (the music) live until stopped. Stored switches gate music and effects, and
// the haptics switch lives here too. Music plays only while no level is on screen.
//
// Meant for an object kept across scene loads, so one instance serves the whole run.
// Main thread only, like everything it calls.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "audio/AudioClipInfo.h"
#include "audio/SoundType.h"
#include "platform/audio/AudioSource.h"
#include "state/SingletonComponent.h"

class SoundManager : public SingletonComponent<SoundManager> {
 public:
  // A copy of one loaded definition.
  struct SoundInfo {
    std::string ID;
    std::shared_ptr<engine::AudioClip> AudioClip;
    SoundType Type = SoundType::SoundEffect;
    bool PlayAndLoopOnStart = false;
    float ClipVolume = 1;
  };
  struct PlayingSound {
    SoundManager::SoundInfo SoundInfo;
    engine::Ref<engine::AudioSource> AudioSource;
  };

  bool hasShownLoadingScreen = false;
  int defetlvl = 0;
  bool isreview = false;  // the home screen has shown the review prompt in this run
  // Handed in by its builder: whether a level is on screen; unset, none ever is.
  std::function<bool()> inLevel;
  std::vector<SoundInfo> _soundInfos;              // in load-completion order; never shrinks
  std::vector<PlayingSound> _playingAudioSources;  // one-shots still alive
  std::vector<PlayingSound> _loopingAudioSources;

  // Stored switches ("IsMusicOn", "IsSoundOn", "IsVibrationOn"; 1 is on, missing is on).
  // Callable whenever an engine exists; setters write through at once and apply nothing.
  static bool IsMusicOn();
  static void IsMusicOn(bool value);
  static bool IsSoundOn();
  static void IsSoundOn(bool value);
  static bool IsVibrationOn();
  static void IsVibrationOn(bool value);

  // Plays the first definition of `id`, after `playDelay` seconds when positive. An empty
  // id, an id without a definition (yet) or a switched-off type plays nothing, silently.
  void Play(const std::string& id, bool loop, float playDelay);
  // Stops and discards every playback of `id` / of `type`, one-shots and loops.
  void Stop(const std::string& id);
  void Stop(SoundType type);
  // Stores a switch and applies it: on starts the type's loop-on-start sounds, off stops
  // the type's playbacks. No change when the switch already has that value.
  void SetSoundTypeOnOff(SoundType type, bool isOn);
  // Outside a level, true starts the music (when its switch is on); otherwise stops it.
  void PlayMusic(bool play);
  // Starts the loop-on-start definitions of `type` in order, stopping at the first one
  // already playing.
  void PlayAtStart(SoundType type);

  static void StopAllSounds(const std::string& id, std::vector<PlayingSound>& list);
  static void StopAllSounds(SoundType type, std::vector<PlayingSound>& list);

  // A copy of the first definition of `id`, or none.
  std::optional<SoundInfo> GetSoundInfo(const std::string& id) const;
  // A new child "sound_<id>" of the manager's object carrying a fresh audio source; the
  // object is the scene's, destroyed by the manager when the playback is discarded.
  engine::AudioSource& CreateAudioSource(const std::string& id);
  // Whether the first looping playback of `soundName` exists and is playing.
  bool Is_Playing_Music(const std::string& soundName) const;

 protected:
  void Start() override;
  void Update() override;

 private:
  // Definitions that loaded; a retry after a failed round loads only the others, so the
  // list does not grow for as long as one file stays bad.
  std::set<std::string> registeredLocations_;
  engine::Routine LoadSounds();
};
