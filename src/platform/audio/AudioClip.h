#pragma once
// A decoded sound. Its length is known whether or not a mixer is open; the mixer's copy of
// the samples (already converted to the device format) exists only while one is open.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/ClipFormat.h"

struct Mix_Chunk;

namespace engine {

class AudioClip {
 public:
  // Decodes the WAV or Ogg Vorbis file `file` (without an open mixer, only its headers are
  // read). Returns null and says why in `error` when it cannot be read or is neither a WAV
  // file SDL can decode nor a whole Vorbis stream. Shared by every source that plays it; the
  // samples go with the last owner. Main thread only.
  static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file, std::string& error);

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }  // the file name without its extension
  double length() const { return length_; }          // seconds
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  // The mixer's samples, or null when the clip was loaded without an open mixer.
  Mix_Chunk* chunk() const { return chunk_; }

 private:
  AudioClip(std::string name, const ClipFormat& format, Mix_Chunk* chunk)
      : name_(std::move(name)), length_(format.seconds()), frequency_(format.frequency), channels_(format.channels),
        chunk_(chunk) {}

  std::string name_;
  double length_;
  int frequency_;
  int channels_;
  Mix_Chunk* chunk_;
};

}  // namespace engine
