#pragma once
// A sound definition as authored: one JSON file per sound under assets/audio, labelled
// "AudioClips", its keys the field names below ("audioClip" names a WAV file next to the
// definition, "type" is "SoundEffect" or "Music"). A missing key gives the field's
// default; a key of the wrong type gives the default and a log line.

#include <memory>
#include <string>

#include "audio/SoundType.h"
#include "platform/assets/AssetLoader.h"
#include "platform/audio/AudioClip.h"

struct AudioClipInfo {
  std::string id;
  std::shared_ptr<engine::AudioClip> audioClip;
  SoundType type = SoundType::SoundEffect;
  bool playAndLoopOnStart = false;
  float clipVolume = 1;

  // The asset loader's reader. Refuses a definition whose clip is not named, not found
  // in any asset root or not decodable, saying which.
  static bool Read(const engine::AssetDocument& doc, AudioClipInfo& out, std::string& error);
};
