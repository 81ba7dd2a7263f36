/*
 * Builds the RIFF header and silent samples in one string before writing it, so a clip's length is
 * frames / rate seconds. Both writers create the parent folder first and replace an existing file.
 */
#pragma once
// Writes small 16-bit PCM WAV files of known length for audio tests.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

inline void WriteTestWav(const std::filesystem::path& file, int frames, int rate = 44100, int channels = 1) {
  auto put = [](std::string& s, std::uint32_t v, int bytes) {
    // WAV numbers are little-endian, low byte first: 44100 (0xAC44) in four bytes becomes 44 AC 00
    // 00.
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  // Two bytes per sample: 2205 mono frames give 4410 data bytes, so the RIFF size is 36 + 4410 =
  // 4446.
  const auto data = static_cast<std::uint32_t>(frames * channels * 2);
  std::string out = "RIFF";
  put(out, 36 + data, 4);
  out += "WAVEfmt ";
  put(out, 16, 4);
  put(out, 1, 2);
  put(out, static_cast<std::uint32_t>(channels), 2);
  put(out, static_cast<std::uint32_t>(rate), 4);
  put(out, static_cast<std::uint32_t>(rate * channels * 2), 4);
  put(out, static_cast<std::uint32_t>(channels * 2), 2);
  put(out, 16, 2);
  out += "data";
  put(out, data, 4);
  out.append(data, '\0');
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << out;
}

inline void WriteTextFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}
