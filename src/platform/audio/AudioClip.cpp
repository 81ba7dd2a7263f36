#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <optional>

#include "platform/RegularFile.h"
#include "platform/audio/MixerLibrary.h"
#include "platform/audio/OggHeader.h"
#include "platform/audio/WavHeader.h"

namespace engine {

namespace {

// SDL_mixer when it is loaded and has a device open, else null.
const MixerLibrary* OpenMixer() {
  const MixerLibrary* mix = LoadedMixer();
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  return mix && mix->QuerySpec(&frequency, &format, &channels) != 0 ? mix : nullptr;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file, std::string& error) {
  const std::string path = file.string();
  const MixerLibrary* mix = OpenMixer();
  if (!mix) {
    // Only the length is needed: the header gives it without reading the samples.
    std::string unread;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    const std::optional<std::string> head = ec ? std::nullopt : ReadRegularFileHead(file, kWavHeaderBytes, unread);
    if (const std::optional<ClipFormat> wav = head ? ReadPcmWavHeader(*head, size) : std::nullopt)
      return std::shared_ptr<AudioClip>(new AudioClip(file.stem().string(), *wav, nullptr));
  }
  // A minute of CD-quality stereo is ten megabytes; no clip of the game comes near.
  constexpr std::size_t kMaxClipBytes = 64u << 20;
  std::string unread;
  const std::optional<std::string> bytes = ReadRegularFile(file, kMaxClipBytes, unread);
  if (!bytes) {
    error = "cannot read clip " + unread;
    return nullptr;
  }
  ClipFormat format;
  if (LooksLikeOgg(*bytes)) {
    const std::optional<ClipFormat> vorbis = ReadVorbisFormat(*bytes);
    if (!vorbis) {
      error = "clip " + path + " is not a whole Ogg Vorbis stream";
      return nullptr;
    }
    format = *vorbis;
  } else {
    // SDL's own decoder gives the length without an audio device.
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1, &spec, &buffer,
                        &length)) {
      error = "clip " + path + " is not a WAV file SDL can decode (" + SDL_GetError() + ")";
      return nullptr;
    }
    SDL_FreeWAV(buffer);
    const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    format = {spec.freq, spec.channels, frameBytes > 0 ? length / static_cast<Uint32>(frameBytes) : 0};
  }

  Mix_Chunk* chunk = nullptr;
  if (mix) {
    // SDL_mixer decodes Vorbis with the music decoders it was built with.
    chunk = mix->LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    if (!chunk) {
      error = "the mixer cannot take clip " + path + " (" + SDL_GetError() + ")";
      return nullptr;
    }
  }
  return std::shared_ptr<AudioClip>(new AudioClip(file.stem().string(), format, chunk));
}

AudioClip::~AudioClip() {
  // Safe after the mixer closed: SDL_mixer then only frees the memory.
  if (chunk_) LoadedMixer()->FreeChunk(chunk_);
}

}  // namespace engine
