// A clip's length from its WAV header alone agrees with SDL's decoder, for the layouts
// the header reader takes, and every other file is left to the decoder.

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/WavHeader.h"

namespace {

// Appends the low bytes of v in little-endian order, as RIFF stores numbers: 44100 in two bytes is
// 44 AC in hex. At most four bytes may be asked for, since a larger shift of a 32-bit value is
// undefined.
void Put(std::string& s, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

std::string Chunk(const std::string& id, const std::string& body) {
  std::string out = id;
  Put(out, static_cast<std::uint32_t>(body.size()), 4);
  out += body;
  // Chunks start at even offsets, so an odd body gets a pad byte that the size field does not
  // count: "abc" is stored with size 3 but takes 12 bytes with its header.
  if (body.size() % 2) out.push_back('\0');
  return out;
}

// Derives the byte rate and frame size from the other fields: 24-bit stereo at 48000 Hz has 6-byte
// frames and 288000 bytes per second. Values are not checked, so a test can also build formats
// that must be turned down.
std::string Fmt(int tag, int channels, int rate, int bits, bool extensible = false) {
  std::string body;
  Put(body, extensible ? 0xFFFE : static_cast<std::uint32_t>(tag), 2);
  Put(body, static_cast<std::uint32_t>(channels), 2);
  Put(body, static_cast<std::uint32_t>(rate), 4);
  Put(body, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
  Put(body, static_cast<std::uint32_t>(channels * bits / 8), 2);
  Put(body, static_cast<std::uint32_t>(bits), 2);
  // The extensible form puts 0xFFFE in the tag field and moves the real tag into a 22-byte
  // extension: 2 bytes of valid bits, 4 of channel mask and a 16-byte format id that starts with
  // the tag.
  if (extensible) {
    Put(body, 22, 2);
    Put(body, static_cast<std::uint32_t>(bits), 2);
    Put(body, channels == 2 ? 3 : 4, 4);  // front left and right, or front centre
    Put(body, static_cast<std::uint32_t>(tag), 2);
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    body += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
  }
  return Chunk("fmt ", body);
}

std::string Riff(const std::string& chunks) {
  std::string out = "RIFF";
  // The size covers "WAVE" and the chunks, but not the eight bytes of "RIFF" and the size itself.
  Put(out, static_cast<std::uint32_t>(4 + chunks.size()), 4);
  return out + "WAVE" + chunks;
}

// What SDL's decoder makes of `bytes`: the length in seconds, or nullopt when it refuses them.
std::optional<double> SdlSeconds(const std::string& bytes, int& frequency, int& channels) {
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // The 1 makes SDL close the stream whether or not loading succeeds. On refusal frequency and
  // channels keep the caller's values.
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &spec, &buffer, &length))
    return std::nullopt;
  SDL_FreeWAV(buffer);
  frequency = spec.freq;
  channels = spec.channels;
  // Bytes over bytes per frame over frames per second: 8820 bytes of 16-bit mono at 44100 Hz are
  // 4410 frames, or 0.1 seconds.
  return static_cast<double>(length) / (SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels) / spec.freq;
}

void ExpectSameAsSdl(const std::string& bytes) {
  const std::optional<engine::ClipFormat> header = engine::ReadPcmWavHeader(bytes, bytes.size());
  // A failed ASSERT leaves only this helper, before the empty optional is read; the caller goes on
  // to its next file.
  ASSERT_TRUE(header);
  int frequency = 0, channels = 0;
  const std::optional<double> sdl = SdlSeconds(bytes, frequency, channels);
  ASSERT_TRUE(sdl) << SDL_GetError();
  EXPECT_DOUBLE_EQ(header->seconds(), *sdl);
  EXPECT_EQ(header->frequency, frequency);
  EXPECT_EQ(header->channels, channels);
}

TEST(WavHeaderTest, LengthsAgreeWithSdlsDecoder) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The part-frame case holds ten 4-byte frames and two spare bytes, and the LIST case makes the
  // reader step over a pad byte to find the data.
  const Case cases[] = {
      {"16-bit mono", Riff(Fmt(1, 1, 44100, 16) + Chunk("data", std::string(8820, '\0')))},
      {"8-bit stereo at 22 kHz", Riff(Fmt(1, 2, 22050, 8) + Chunk("data", std::string(22050, '\x80')))},
      {"24-bit stereo", Riff(Fmt(1, 2, 48000, 24) + Chunk("data", std::string(6 * 4800, '\0')))},
      {"32-bit float", Riff(Fmt(3, 1, 44100, 32) + Chunk("data", std::string(4 * 441, '\0')))},
      {"extensible 16-bit stereo", Riff(Fmt(1, 2, 44100, 16, true) + Chunk("data", std::string(4 * 1000, '\0')))},
      {"an odd-sized chunk before the data", Riff(Fmt(1, 1, 44100, 16) + Chunk("LIST", "abc") +
                                                  Chunk("data", std::string(200, '\0')))},
      {"a data chunk of a part frame", Riff(Fmt(1, 2, 44100, 16) + Chunk("data", std::string(4 * 10 + 2, '\0')))},
      {"no samples", Riff(Fmt(1, 1, 44100, 16) + Chunk("data", ""))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectSameAsSdl(c.bytes);
  }
}

TEST(WavHeaderTest, LeavesEverythingElseToTheDecoder) {
  const std::string data = Chunk("data", std::string(400, '\0'));
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The overlong case has 44 bytes of headers and promises 400 of data, but is cut to 100 bytes.
  // The last case puts a chunk as long as the whole read limit ahead of fmt.
  const Case cases[] = {
      {"not RIFF", "this is not a wave file"},
      {"ADPCM", Riff(Fmt(2, 1, 44100, 4) + data)},
      {"12-bit samples", Riff(Fmt(1, 1, 44100, 12) + data)},
      {"no channels", Riff(Fmt(1, 0, 44100, 16) + data)},
      {"data before fmt", Riff(data + Fmt(1, 1, 44100, 16))},
      {"no data chunk", Riff(Fmt(1, 1, 44100, 16))},
      {"a data chunk longer than the file", Riff(Fmt(1, 1, 44100, 16) + data).substr(0, 100)},
      {"a header past the bytes read", Riff(Chunk("LIST", std::string(engine::kWavHeaderBytes, 'x')) +
                                            Fmt(1, 1, 44100, 16) + data)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Passes only the start of the file but its full size, so a data chunk can be checked against
    // bytes that were not read.
    const std::string head = c.bytes.substr(0, engine::kWavHeaderBytes);
    EXPECT_FALSE(engine::ReadPcmWavHeader(head, c.bytes.size()));
  }
}

TEST(WavHeaderTest, EveryWavClipOfTheGameReadsAsSdlDecodesIt) {
  const std::filesystem::path folder = std::filesystem::path(TORNEL_GENERATED_ASSET_DIR) / "audio";
  std::ifstream list(folder / "clips.txt");
  std::vector<std::string> wavs;
  for (std::string name; std::getline(list, name);)
    if (std::filesystem::path(name).extension() == ".wav") wavs.push_back(name);
  // A list that cannot be opened gives no names, and without this check the test would then pass
  // having compared nothing.
  ASSERT_FALSE(wavs.empty());
  for (const std::string& name : wavs) {
    SCOPED_TRACE(name);
    std::ifstream in(folder / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    ExpectSameAsSdl(bytes.str());
  }
}

}  // namespace
