#pragma once
// The format and length of an Ogg Vorbis file, read from its page headers: the first page's
// identification header names the channels and the rate, and the last page's granule
// position is the stream's length in frames. Nothing is decoded, so a run without an audio
// device knows the music's length without the decoder.

#include <optional>
#include <string_view>

#include "platform/audio/ClipFormat.h"

namespace engine {

// Whether `head` starts like an Ogg file (the capture pattern of its first page).
bool LooksLikeOgg(std::string_view head);

// The whole of a file holding one Vorbis stream; nullopt when it is not one, or is cut short
// before its last page.
std::optional<ClipFormat> ReadVorbisFormat(std::string_view file);

}  // namespace engine
