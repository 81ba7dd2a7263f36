#pragma once
// Plays one clip on the object it sits on: two-dimensional, no spatialisation. Playback
// goes through the engine's AudioSystem (see AddAudio); it stops when the component is
// disabled, its object deactivated or destroyed.

#include <memory>

#include "platform/Component.h"
#include "platform/audio/AudioSystem.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  // The clip to play; shared with every other source playing it. Takes effect at the
  // next Play.
  void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // Takes effect at the next Play.
  void SetLoop(bool loop) { loop_ = loop; }
  bool loop() const { return loop_; }
  // 0..1 (clamped); applies to a playback under way too.
  void SetVolume(float volume);
  float volume() const { return volume_; }

  // Starts the clip from its beginning, replacing a playback under way. Without a clip,
  // an AudioSystem or an active object it logs why and does nothing.
  void Play();
  // As Play, `seconds` of real time from now; the source counts as playing meanwhile.
  void PlayDelayed(float seconds);
  void Stop();
  // From Play until the clip has ended (never, when looping) or Stop.
  bool isPlaying() const;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  bool CanPlay(const char* caller) const;
  void Begin();

  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  Voice voice_;
  bool waiting_ = false;  // a delayed start is pending
  double startAt_ = 0;    // real time of the delayed start
};

}  // namespace engine
