#pragma once
// Reading and writing 16-bit PCM WAV files (RIFF, one "fmt " and one "data" chunk).

#include <filesystem>
#include <string>

#include "Clip.h"

namespace synth {

// Writes `pcm` to `file`; false with `error` set when the file cannot be written.
bool WriteWav(const std::filesystem::path& file, const Pcm16& pcm, std::string& error);

// Reads a 16-bit PCM WAV file; false with `error` saying why it is not one.
bool ReadWav(const std::filesystem::path& file, Pcm16& pcm, std::string& error);

}  // namespace synth
