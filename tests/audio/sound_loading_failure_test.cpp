// A definition that fails to load: the manager says so, loads again, and keeps what it
// had registered.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "audio/SoundFixture.h"
#include "platform/LogCapture.h"
#include "platform/TempFolder.h"
#include "platform/TestWav.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

const std::filesystem::path kClips = std::filesystem::path(TORNEL_GENERATED_ASSET_DIR) / "audio";

std::string Definition(const std::string& id) {
  return R"({"labels": ["AudioClips"], "id": ")" + id + R"(", "audioClip": ")" + id + R"(.wav"})";
}

// Made before the engine, which is given the folder as its only asset root.
struct TempAssets {
  TempFolder assets;
};

class SoundLoadingFailureTest : protected TempAssets, public SoundTest {
 protected:
  SoundLoadingFailureTest() : SoundTest({assets.path()}) {
    WriteTextFile(assets / "audio/Btn.json", Definition("Btn"));
    std::filesystem::copy_file(kClips / "Btn.wav", assets / "audio/Btn.wav");
    WriteTextFile(assets / "audio/Coin.json", Definition("Coin"));
  }
};

TEST_F(SoundLoadingFailureTest, RestartsLoadingAndKeepsTheDefinitionsAlreadyRegistered) {
  LogCapture captured;
  SoundManager& m = SpawnManager();
  FinishLoading();
  EXPECT_THAT(Ids(m._soundInfos), ElementsAre("Btn"));
  EXPECT_THAT(captured.text(), HasSubstr("audio/Coin.json: clip \"Coin.wav\" is in none of the asset folders"));
  EXPECT_THAT(captured.text(), HasSubstr("Not all sounds loaded successfully. Music will not start."));

  // Registered sounds play while loading goes on.
  m.Play("Btn", false, 0);
  EXPECT_EQ(ChildrenNamed(m, "sound_Btn"), 1);

  // Retried a second later; what loaded is not registered again.
  std::filesystem::copy_file(kClips / "Coin.wav", assets / "audio/Coin.wav");
  Seconds(1.0f);
  FinishLoading();
  EXPECT_THAT(Ids(m._soundInfos), ElementsAre("Btn", "Coin"));
  Seconds(kMusicDelay + 0.1f);
  EXPECT_THAT(captured.text(), HasSubstr("All sounds loaded successfully and music started."));
}

TEST_F(SoundLoadingFailureTest, BadFieldsFallBackToDefaultsWithALogLine) {
  WriteTextFile(assets / "audio/Coin.json",
                R"({"labels": ["AudioClips"], "id": "Coin", "audioClip": "Btn.wav", "type": "Jingle",
                    "playAndLoopOnStart": "yes", "clipVolume": 3})");
  LogCapture captured;
  SoundManager& m = SpawnManager();
  FinishLoading();
  const auto coin = m.GetSoundInfo("Coin");
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->Type, SoundType::SoundEffect);
  EXPECT_FALSE(coin->PlayAndLoopOnStart);
  EXPECT_EQ(coin->ClipVolume, 1.0f);
  EXPECT_THAT(captured.text(), HasSubstr("type \"Jingle\""));
  EXPECT_THAT(captured.text(), HasSubstr("\"playAndLoopOnStart\" has the wrong type"));
  EXPECT_THAT(captured.text(), HasSubstr("clipVolume 3 is outside 0..1"));
}

}  // namespace
