// An Ogg Vorbis file's format and length from its page headers, and the files refused.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/audio/OggHeader.h"

namespace {

// Binary mode keeps the bytes unchanged on every platform. A missing file gives an empty string,
// which the callers' first assertions catch.
std::string ShippedMusic() {
  std::ifstream in(std::filesystem::path(TORNEL_GENERATED_ASSET_DIR) / "audio/Music.ogg", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// 32 s at 44100 Hz are 1,411,200 frames, counted per channel and not doubled for stereo.
TEST(OggHeaderTest, TheMusicReadsAsItsStereoLoop) {
  const std::string music = ShippedMusic();
  ASSERT_TRUE(engine::LooksLikeOgg(music));
  const std::optional<engine::ClipFormat> format = engine::ReadVorbisFormat(music);
  ASSERT_TRUE(format);
  EXPECT_EQ(format->channels, 2);
  EXPECT_EQ(format->frequency, 44100);
  EXPECT_EQ(format->frames, 32u * 44100u);
}

TEST(OggHeaderTest, AnythingButAWholeVorbisStreamIsRefused) {
  const std::string music = ShippedMusic();
  ASSERT_GT(music.size(), 10000u);
  std::string notVorbis = music;
  // Both words have six letters, so the page layout stays as it was and only the codec name
  // differs.
  notVorbis.replace(notVorbis.find("vorbis"), 6, "theora");
  std::string otherStream = music;
  // The serial number starts 14 bytes into a page, after the marker (4), version (1), flags (1)
  // and granule position (8).
  otherStream[otherStream.rfind("OggS") + 14] ^= 1;  // the last page's serial number
  struct Case {
    const char* what;
    std::string bytes;
  };
  // An Ogg page header has 27 bytes before its segment table, so 20 bytes cut it short, while 40
  // pass it but end inside the 30-byte identification packet.
  const Case cases[] = {
      {"empty", ""},
      {"a WAV file", "RIFF    WAVEfmt "},
      {"the first page's header cut", music.substr(0, 20)},
      {"no identification header", music.substr(0, 40)},
      {"not Vorbis", notVorbis},
      {"cut before its last page", music.substr(0, music.size() / 2)},
      {"its last page from another stream", otherStream},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(engine::ReadVorbisFormat(c.bytes));
  }
}

}  // namespace
