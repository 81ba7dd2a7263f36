// Closing the audio at the end of a run: a module that goes with the program leaves the
// device and SDL's audio started for the exit, with nothing playing; otherwise it closes
// them as before. SDL's dummy driver stands in for a sound card.

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/ScopedEnv.h"
#include "platform/TempFolder.h"
#include "platform/TestWav.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/MixerLibrary.h"
#include "support/EngineFixture.h"

namespace {

TEST_F(EngineTest, AudioLeftToTheExitStopsPlayingButStaysOpen) {
  ScopedEnv driver({{"SDL_AUDIODRIVER", "dummy"}});
  TempFolder folder;
  WriteTestWav(folder / "clip.wav", 44100);
  for (const bool leave : {false, true}) {
    SCOPED_TRACE(leave ? "left to the exit" : "closed");
    auto audio = std::make_unique<engine::AudioSystem>(engine.clock(), false);
    ASSERT_EQ(audio->backend(), engine::AudioBackend::Mixer);
    std::string error;
    const auto clip = engine::AudioClip::Load(folder / "clip.wav", error);
    ASSERT_TRUE(clip && clip->chunk()) << error;
    const engine::MixerLibrary* mix = engine::LoadedMixer();
    ASSERT_TRUE(mix);
    audio->Start(*clip, true, 1.0f);
    ASSERT_EQ(mix->Playing(-1), 1);
    if (leave) audio->LeaveDeviceToExit();
    audio.reset();
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    EXPECT_EQ(mix->QuerySpec(&frequency, &format, &channels) != 0, leave) << "the mixer is open";
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO) != 0, leave);
    if (leave) {
      EXPECT_EQ(mix->Playing(-1), 0);
      engine::QuitSdlButAudio();
      EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
      EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
      mix->CloseAudio();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }
}

}  // namespace
