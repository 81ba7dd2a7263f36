// Clips and audio sources over the silent backend: lengths from the WAV header, and
// playback that keeps real time exactly as the mixer would.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/LogCapture.h"
#include "platform/TempFolder.h"
#include "platform/TestWav.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "support/EngineFixture.h"

namespace {

using ::testing::HasSubstr;

// Length is frames divided by rate, whatever the channel count: 4410 / 44100 is 0.1 s, and 22050
// stereo frames at 22050 Hz are 1 s, not 2. A file of zero frames is a valid clip of zero length.
TEST(AudioClipTest, LengthComesFromTheFileWithoutAMixer) {
  struct Case {
    int frames, rate, channels;
    double seconds;
  };
  const Case cases[] = {{4410, 44100, 1, 0.1}, {22050, 22050, 2, 1.0}, {0, 44100, 1, 0.0}};
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    WriteTestWav(folder / "clip.wav", c.frames, c.rate, c.channels);
    std::string error;
    auto clip = engine::AudioClip::Load(folder / "clip.wav", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_DOUBLE_EQ(clip->length(), c.seconds);
    EXPECT_EQ(clip->frequency(), c.rate);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->name(), "clip");
    // No mixer has been opened in this test, so the clip carries its format but no decoded sound.
    EXPECT_EQ(clip->chunk(), nullptr);
  }
}

// The same error string serves all three loads, so each failure has to put its own text there; a
// message left from the one before would fail the next check.
TEST(AudioClipTest, LoadFailuresSayWhy) {
  TempFolder folder;
  WriteTextFile(folder / "text.wav", "this is not a wave file");
  std::string error;
  EXPECT_FALSE(engine::AudioClip::Load(folder / "missing.wav", error));
  EXPECT_THAT(error, HasSubstr("cannot read clip"));
  EXPECT_FALSE(engine::AudioClip::Load(folder / "text.wav", error));
  EXPECT_THAT(error, HasSubstr("not a WAV file"));
  WriteTextFile(folder / "cut.ogg", "OggS and then nothing of a Vorbis stream");
  EXPECT_FALSE(engine::AudioClip::Load(folder / "cut.ogg", error));
  EXPECT_THAT(error, HasSubstr("not a whole Ogg Vorbis stream"));
}

// Every test starts with a silent audio system and one speaker holding a clip of 2205 / 44100 =
// 0.05 s. A frame lasts 0.02 s, so the clip ends during the third frame after it starts; the frame
// counts below rest on these two numbers.
class AudioSourceTest : public EngineTest {
 protected:
  AudioSourceTest() {
    engine.AddModule(std::make_unique<engine::AudioSystem>(engine.clock(), true));
    WriteTestWav(folder / "clip.wav", 2205);  // 0.05 s
    std::string error;
    clip = engine::AudioClip::Load(folder / "clip.wav", error);
    source = &engine::GameObject::Create("speaker").AddComponent<engine::AudioSource>();
    source->SetClip(clip);
  }

  // The constructor body writes the clip here, and the source is a plain pointer to a component
  // that its game object holds.
  TempFolder folder;
  std::shared_ptr<engine::AudioClip> clip;
  engine::AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, HeadlessIsSilent) {
  const auto* audio = engine.GetModule<engine::AudioSystem>();
  EXPECT_EQ(audio->backend(), engine::AudioBackend::Silent);
}

TEST_F(AudioSourceTest, OneShotPlaysForItsClipsLengthInRealTime) {
  // Paused game time must not hold sounds back.
  engine.clock().timeScale = 0;
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Frames(2);  // 0.04 s
  EXPECT_TRUE(source->isPlaying());
  Frames(1);  // 0.06 s
  EXPECT_FALSE(source->isPlaying());
}

// Fifty frames are 1 s, twenty times the clip's length, so only looping can keep it playing.
TEST_F(AudioSourceTest, LoopPlaysUntilStopped) {
  source->SetLoop(true);
  source->Play();
  Frames(50);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

// In all 0.08 s pass, more than the clip lasts, but only 0.04 s since the second Play. A Play that
// let the first run go on would have ended by now.
TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
  source->Play();
  Frames(2);
  source->Play();
  Frames(2);
  EXPECT_TRUE(source->isPlaying());
}

// After three frames 0.06 s have passed, still inside the delay, yet the source counts as playing.
// After six, at 0.12 s, the clip has begun and runs to 0.17 s at the latest, so the last check at
// 0.20 s finds it over.
TEST_F(AudioSourceTest, DelayedStartCountsAsPlayingThenPlaysTheWholeClip) {
  source->PlayDelayed(0.1f);
  Frames(3);  // waiting
  EXPECT_TRUE(source->isPlaying());
  Frames(3);  // started at 0.10 or 0.12 s, ends 0.05 s later
  EXPECT_TRUE(source->isPlaying());
  Frames(4);
  EXPECT_FALSE(source->isPlaying());
}

// The source loops, so a start that slipped through would still be heard at the end: ten frames
// are 0.2 s, well past the 0.1 s delay.
TEST_F(AudioSourceTest, StopsWhenDisabledDeactivatedOrStoppedDuringADelay) {
  const std::function<void()> interruptions[] = {
      [&] { source->SetEnabled(false); },
      [&] { source->gameObject().SetActive(false); },
      [&] { source->Stop(); },
  };
  for (const auto& interrupt : interruptions) {
    // Undoes what the previous interruption left behind; a source still disabled or inactive would
    // pass without testing anything.
    source->SetEnabled(true);
    source->gameObject().SetActive(true);
    source->SetLoop(true);
    source->PlayDelayed(0.1f);
    Frames(1);
    interrupt();
    Frames(10);
    EXPECT_FALSE(source->isPlaying());
  }
}

// Both refusals share one capture, and their texts differ in method and object name, so neither
// can stand in for the other.
TEST_F(AudioSourceTest, RefusesToPlayWithoutAClipOrOnAnInactiveObject) {
  auto& bare = engine::GameObject::Create("bare").AddComponent<engine::AudioSource>();
  LogCapture captured;
  bare.Play();
  EXPECT_FALSE(bare.isPlaying());
  EXPECT_THAT(captured.text(), HasSubstr("AudioSource::Play: 'bare' has no clip"));

  source->gameObject().SetActive(false);
  source->PlayDelayed(0.2f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_THAT(captured.text(), HasSubstr("AudioSource::PlayDelayed: 'speaker' is inactive"));
}

// Uses its own engine because the fixture above always adds the audio system. Playing must then be
// refused with a log line that names the call to make, not crash.
TEST(AudioSourceWithoutSystemTest, SaysHowToAddTheAudioSystem) {
  engine::Engine e;
  TempFolder folder;
  WriteTestWav(folder / "clip.wav", 100);
  std::string error;
  auto& source = engine::GameObject::Create("speaker").AddComponent<engine::AudioSource>();
  source.SetClip(engine::AudioClip::Load(folder / "clip.wav", error));
  LogCapture captured;
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_THAT(captured.text(), HasSubstr("engine::AddAudio"));
}

}  // namespace
