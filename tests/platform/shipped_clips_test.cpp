// Every clip the audio definitions name, WAV or Ogg Vorbis, as the game loads it: its length
// read from the headers alone (no device) agrees with what SDL_mixer decodes on a device
// (SDL's dummy driver stands in for a sound card), and it plays.

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/ScopedEnv.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/MixerLibrary.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// The clip file each shipped definition names.
std::vector<fs::path> NamedClips() {
  std::vector<fs::path> clips;
  for (const auto& entry : fs::directory_iterator(fs::path(TORNEL_ASSET_DIR) / "audio")) {
    if (entry.path().extension() != ".json") continue;
    const auto definition = nlohmann::json::parse(std::ifstream(entry.path()));
    clips.push_back(fs::path(TORNEL_GENERATED_ASSET_DIR) / "audio" / definition.at("audioClip").get<std::string>());
  }
  return clips;
}

TEST_F(EngineTest, EveryShippedClipLoadsWithItsLengthAndPlays) {
  const std::vector<fs::path> clips = NamedClips();
  ASSERT_FALSE(clips.empty());
  std::vector<double> headerSeconds;
  for (const fs::path& clip : clips) {
    std::string error;
    const auto silent = engine::AudioClip::Load(clip, error);
    ASSERT_TRUE(silent) << error;
    EXPECT_EQ(silent->chunk(), nullptr);
    headerSeconds.push_back(silent->length());
  }

  ScopedEnv driver({{"SDL_AUDIODRIVER", "dummy"}});
  engine::AudioSystem audio(engine.clock(), false);
  ASSERT_EQ(audio.backend(), engine::AudioBackend::Mixer);
  const engine::MixerLibrary* mix = engine::LoadedMixer();
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_NE(mix->QuerySpec(&frequency, &format, &channels), 0);
  const int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  for (std::size_t i = 0; i < clips.size(); ++i) {
    SCOPED_TRACE(clips[i].filename().string());
    std::string error;
    const auto clip = engine::AudioClip::Load(clips[i], error);
    ASSERT_TRUE(clip && clip->chunk()) << error;
    EXPECT_DOUBLE_EQ(clip->length(), headerSeconds[i]);
    const double decodedSeconds = static_cast<double>(clip->chunk()->alen) / frameBytes / frequency;
    EXPECT_NEAR(decodedSeconds, clip->length(), 0.001);
    const engine::Voice voice = audio.Start(*clip, false, 1.0f);
    EXPECT_TRUE(audio.IsPlaying(voice));
    EXPECT_EQ(mix->Playing(-1), 1);
    audio.Stop(voice);
  }
}

}  // namespace
