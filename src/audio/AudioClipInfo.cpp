/*
 * Turns one JSON sound definition into an AudioClipInfo. Scalar fields are read leniently: a wrong
 * type or a bad value is logged and replaced, and reading goes on. The clip is strict: it must be
 * named, resolved to a file and loaded, in that order, or the read fails with a reason in `error`.
 */
#include "audio/AudioClipInfo.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <type_traits>

namespace {

// The value under `key` when it has the type of `field`; otherwise `field` keeps its
// default, with a log line when the key is there but of another type.
template <class T>
void ReadField(const engine::AssetDocument& doc, const char* key, T& field) {
  const auto it = doc.json().find(key);
  if (it == doc.json().end()) return;
  // bool is tested first because it is an arithmetic type too. Integers count as numbers, so a
  // volume written as 1 fits the float field.
  const bool fits = std::is_same_v<T, bool>     ? it->is_boolean()
                    : std::is_arithmetic_v<T>   ? it->is_number()
                                                : it->is_string();
  if (fits) {
    field = it->template get<T>();
    return;
  }
  spdlog::warn("AudioClipInfo: {}: \"{}\" has the wrong type; using its default", doc.location().primaryKey, key);
}

}  // namespace

bool AudioClipInfo::Read(const engine::AssetDocument& doc, AudioClipInfo& out, std::string& error) {
  ReadField(doc, "id", out.id);
  ReadField(doc, "playAndLoopOnStart", out.playAndLoopOnStart);
  ReadField(doc, "clipVolume", out.clipVolume);
  // A volume of 1.5 becomes 1 and -0.2 becomes 0; the definition is still accepted.
  if (out.clipVolume < 0 || out.clipVolume > 1) {
    spdlog::warn("AudioClipInfo: {}: clipVolume {} is outside 0..1; clamped", doc.location().primaryKey, out.clipVolume);
    out.clipVolume = std::clamp(out.clipVolume, 0.0f, 1.0f);
  }
  std::string type;
  ReadField(doc, "type", type);
  if (type == "Music") {
    out.type = SoundType::Music;
  } else if (!type.empty() && type != "SoundEffect") {
    spdlog::warn("AudioClipInfo: {}: type \"{}\" is neither \"SoundEffect\" nor \"Music\"; using \"SoundEffect\"",
                 doc.location().primaryKey, type);
  }

  std::string clipName;
  ReadField(doc, "audioClip", clipName);
  if (clipName.empty()) {
    error = "no \"audioClip\" file is named";
    return false;
  }
  const auto file = doc.Resolve(clipName);
  if (!file) {
    error = "clip \"" + clipName + "\" is in none of the asset folders";
    return false;
  }
  // Load fills `error` itself when it returns null.
  out.audioClip = engine::AudioClip::Load(*file, error);
  return out.audioClip != nullptr;
}
