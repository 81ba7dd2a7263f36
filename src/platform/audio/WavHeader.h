#pragma once
// The format and length of a plain PCM WAV file, read from its header alone. Without an
// audio device a clip needs only its length, and the music is megabytes of samples: reading
// just the header keeps the sounds' loading off the frame time. Anything else (compressed
// formats, a header past the first bytes, a data chunk longer than the file) is left to
// SDL's decoder, which has the last word on what a WAV file is.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/audio/ClipFormat.h"

namespace engine {

// How many bytes of a file ReadPcmWavHeader wants to see.
inline constexpr std::size_t kWavHeaderBytes = 4096;

// `head` is the start of a file of `fileSize` bytes. Integer PCM of 8, 16, 24 or 32 bits
// or 32-bit float, plain or in the extensible layout; nullopt for anything else.
std::optional<ClipFormat> ReadPcmWavHeader(std::string_view head, std::uintmax_t fileSize);

}  // namespace engine
