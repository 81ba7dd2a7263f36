/*
 * Writes and reads 16-bit PCM WAV files, building or parsing the whole file in one string. Numbers
 * pass through byte helpers that fix little-endian order whatever the machine's own. The writer
 * emits a fixed 44-byte header and then the samples, while the reader walks the chunks, so it also
 * accepts files with extra ones.
 */
#include "Wav.h"

#include <cstdint>
#include <fstream>
#include <iterator>

#include "WriteBytes.h"

namespace synth {
namespace {

void Put16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& out, std::uint32_t v) {
  Put16(out, static_cast<std::uint16_t>(v & 0xffff));
  Put16(out, static_cast<std::uint16_t>(v >> 16));
}
// The unsigned char step keeps bytes from 0x80 up from being sign-extended into the higher ones.
// Bounds are not checked here; callers make sure the bytes exist.
std::uint32_t Get32(const std::string& in, std::size_t at) {
  auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + i])); };
  return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}
std::uint16_t Get16(const std::string& in, std::size_t at) {
  auto b = [&](std::size_t i) { return static_cast<std::uint16_t>(static_cast<unsigned char>(in[at + i])); };
  return static_cast<std::uint16_t>(b(0) | b(1) << 8);
}

}  // namespace

bool WriteWav(const std::filesystem::path& file, const Pcm16& pcm, std::string& error) {
  // For 1000 stereo frames this is 4000 bytes, with a block of 4, a RIFF size of 4036 and 176400
  // bytes per second at 44100 Hz.
  const auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
  const auto blockAlign = static_cast<std::uint16_t>(pcm.channels * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  Put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, static_cast<std::uint16_t>(pcm.channels));
  Put32(out, static_cast<std::uint32_t>(pcm.sampleRate));
  Put32(out, static_cast<std::uint32_t>(pcm.sampleRate) * blockAlign);
  Put16(out, blockAlign);
  Put16(out, 16);
  out += "data";
  Put32(out, dataBytes);
  for (short s : pcm.samples) Put16(out, static_cast<std::uint16_t>(s));

  return WriteBytes(file, out, error);
}

bool ReadWav(const std::filesystem::path& file, Pcm16& pcm, std::string& error) {
  std::ifstream f(file, std::ios::binary);
  if (!f) {
    error = "cannot open " + file.string();
    return false;
  }
  const std::string in((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (in.size() < 12 || in.compare(0, 4, "RIFF") != 0 || in.compare(8, 4, "WAVE") != 0) {
    error = file.string() + " is not a RIFF WAVE file";
    return false;
  }
  bool haveFormat = false;
  for (std::size_t at = 12; at + 8 <= in.size();) {
    const std::string id = in.substr(at, 4);
    const std::uint32_t size = Get32(in, at + 4);
    const std::size_t body = at + 8;
    // A chunk claiming more bytes than remain ends the walk, and the file is rejected below.
    if (body + size > in.size()) break;
    if (id == "fmt " && size >= 16) {
      if (Get16(in, body) != 1 || Get16(in, body + 14) != 16) {
        error = file.string() + " is not 16-bit PCM";
        return false;
      }
      pcm.channels = Get16(in, body + 2);
      pcm.sampleRate = static_cast<int>(Get32(in, body + 4));
      // Zero channels do not count as a format, since Pcm16::frames() divides by the channel
      // count.
      haveFormat = pcm.channels > 0;
    } else if (id == "data" && haveFormat) {
      // An odd trailing byte is dropped.
      pcm.samples.resize(size / 2);
      for (std::size_t i = 0; i < pcm.samples.size(); ++i)
        pcm.samples[i] = static_cast<short>(Get16(in, body + 2 * i));
      return true;
    }
    // Chunks start on even offsets: a 5-byte body at 20 is followed by one pad byte, so the next
    // chunk is at 26.
    at = body + size + (size & 1);
  }
  error = file.string() + " has no 16-bit PCM format and data chunk";
  return false;
}

}  // namespace synth
