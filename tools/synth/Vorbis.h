#pragma once
// Ogg Vorbis files: the long clips and the music are shipped compressed, a tenth of their
// WAV size. The checks read them back through the decoder, so they judge what is played.

#include <filesystem>
#include <string>

#include "Clip.h"

namespace synth {

// Encodes `pcm` to `file` at Vorbis quality `quality` (-0.1 to 1). The stream's serial
// number is fixed, so the same samples give the same bytes.
bool WriteVorbis(const std::filesystem::path& file, const Pcm16& pcm, float quality, std::string& error);

// Decodes an Ogg Vorbis file to 16-bit samples; false with `error` saying why it is not one.
bool ReadVorbis(const std::filesystem::path& file, Pcm16& pcm, std::string& error);

}  // namespace synth
