// The start-up wiring: a headless game gets silent audio, log-only haptics and a loader
// that finds the game's own sound definitions.

#include <gtest/gtest.h>

#include "platform/Haptics.h"
#include "platform/assets/AssetLoader.h"
#include "platform/audio/AddAudio.h"
#include "platform/audio/AudioSystem.h"
#include "support/EngineFixture.h"

namespace {

TEST_F(EngineTest, HeadlessAudioIsSilentAndFindsTheGamesSoundDefinitions) {
  engine::AddAudio(engine, true);
  auto* audio = engine.GetModule<engine::AudioSystem>();
  auto* loader = engine.GetModule<engine::AssetLoader>();
  ASSERT_TRUE(audio && loader && engine.GetModule<engine::Haptics>());
  EXPECT_EQ(audio->backend(), engine::AudioBackend::Silent);

  auto listing = loader->LoadResourceLocations("AudioClips");
  auto inAudio = loader->LoadResourceLocations("AudioClips", "audio");
  Frames(1);
  // The twenty-one effects the game plays and the music, all in the folder the sound
  // manager lists.
  EXPECT_EQ(listing->result().size(), 22u);
  EXPECT_EQ(inAudio->result().size(), 22u);
}

}  // namespace
