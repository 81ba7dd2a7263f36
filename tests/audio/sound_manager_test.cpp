// SoundManager over the game's own sound definitions and generated clips.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "audio/SoundFixture.h"
#include "platform/LogCapture.h"
#include "platform/PreferenceStore.h"

namespace {

using ::testing::HasSubstr;

// Every id the game plays.
const char* const kEffectIds[] = {"Btn",  "Up",   "Box",  "Boxin",     "Lose",       "Bomb",   "Key",
                                  "Lock", "Ice",  "Glass", "Rope",     "HardLevel",  "Undo",   "PowerClick",
                                  "Reward", "Coin", "Win", "Timer",    "Tick",       "Tap",    "WheelSpin"};

class SoundManagerTest : public SoundTest {
 protected:
  // Returns once every definition has loaded, with the music already playing unless a stored
  // switch forbids it. A test that needs a switch off from the start must store it before this
  // call.
  SoundManager& Loaded() {
    SoundManager& m = SpawnManager();
    FinishLoading();
    return m;
  }
};

// The length bounds catch a definition paired with the wrong kind of clip: an effect must last
// between 0.05 and 3.5 seconds, the music at least 30.
TEST_F(SoundManagerTest, LoadsEveryEffectAndALoopingMusic) {
  SoundManager& m = Loaded();
  for (const char* id : kEffectIds) {
    SCOPED_TRACE(id);
    const auto info = m.GetSoundInfo(id);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Type, SoundType::SoundEffect);
    EXPECT_FALSE(info->PlayAndLoopOnStart);
    // An ASSERT, because the next lines read the length through the clip.
    ASSERT_TRUE(info->AudioClip);
    EXPECT_GT(info->AudioClip->length(), 0.05);
    EXPECT_LT(info->AudioClip->length(), 3.5);
  }
  const auto music = m.GetSoundInfo("Music");
  ASSERT_TRUE(music);
  EXPECT_EQ(music->Type, SoundType::Music);
  EXPECT_TRUE(music->PlayAndLoopOnStart);
  EXPECT_GE(music->AudioClip->length(), 30.0);
}

// The music already plays when loading ends, while the log line is looked for only after
// kMusicDelay; the extra 0.1 s steps past that moment. The later PlayMusic must find the running
// loop and add neither a list entry nor a child object.
TEST_F(SoundManagerTest, MusicStartsOnceLoadedAndIsNotStartedTwice) {
  LogCapture captured;
  SoundManager& m = Loaded();
  EXPECT_TRUE(m.Is_Playing_Music("Music"));
  Seconds(kMusicDelay + 0.1f);
  EXPECT_THAT(captured.text(), HasSubstr("All sounds loaded successfully and music started."));
  m.PlayMusic(true);
  EXPECT_EQ(m._loopingAudioSources.size(), 1u);
  EXPECT_EQ(ChildrenNamed(m, "sound_Music"), 1);
}

TEST_F(SoundManagerTest, PlayOfAnEmptyOrUnknownIdDoesNothing) {
  SoundManager& m = Loaded();
  // The music already has a child under the manager, so the count is compared with this starting
  // value and not with zero.
  const int children = m.transform().childCount();
  // "btn" differs from the real id "Btn" only in case, so the lookup must be case-sensitive.
  for (const char* id : {"", "NoSuchSound", "btn"}) {
    SCOPED_TRACE(id);
    m.Play(id, false, 0);
    EXPECT_EQ(m.transform().childCount(), children);
    EXPECT_TRUE(m._playingAudioSources.empty());
  }
}

// The early request is dropped, not queued: after loading, the count is exactly 1, which comes
// from the second Play. A request kept for later would make it 2.
TEST_F(SoundManagerTest, SoundRequestedBeforeItsDefinitionLoadedIsSkipped) {
  SoundManager& m = SpawnManager();
  m.Play("Btn", false, 0);
  EXPECT_EQ(ChildrenNamed(m, "sound_Btn"), 0);
  FinishLoading();
  m.Play("Btn", false, 0);
  EXPECT_EQ(ChildrenNamed(m, "sound_Btn"), 1);
}

TEST_F(SoundManagerTest, SwitchedOffEffectsCreateNoPlaybackWhileMusicPlays) {
  SoundManager::IsSoundOn(false);
  SoundManager& m = Loaded();
  m.Play("Btn", false, 0);
  EXPECT_EQ(ChildrenNamed(m, "sound_Btn"), 0);
  EXPECT_TRUE(m._playingAudioSources.empty());
  EXPECT_TRUE(m.Is_Playing_Music("Music"));
}

// Waiting past kMusicDelay covers the automatic start, and the explicit PlayMusic covers the other
// way in. The stored 0 must block both.
TEST_F(SoundManagerTest, StoredMusicOffKeepsTheGameSilentOfMusic) {
  engine.prefs().SetInt("IsMusicOn", 0);
  SoundManager& m = Loaded();
  Seconds(kMusicDelay + 0.1f);
  m.PlayMusic(true);
  EXPECT_TRUE(m._loopingAudioSources.empty());
  EXPECT_EQ(ChildrenNamed(m, "sound_Music"), 0);
}

TEST_F(SoundManagerTest, PlayMusicTwiceOutsideTheLevelStartsOneCopy) {
  SoundManager& m = Loaded();
  // Without this stop the music from loading would still run, and neither call below would have to
  // start anything.
  m.Stop(SoundType::Music);
  m.PlayMusic(true);
  m.PlayMusic(true);
  EXPECT_EQ(m._loopingAudioSources.size(), 1u);
  EXPECT_TRUE(m.Is_Playing_Music("Music"));
}

TEST_F(SoundManagerTest, MusicStopsInGameplayAndWhenAskedTo) {
  SoundManager& m = Loaded();
  m.PlayMusic(false);
  EXPECT_FALSE(m.Is_Playing_Music("Music"));

  // Puts a loop back after the stop above, so that the change of scene happens with music running.
  m.PlayMusic(true);
  engine.scenes().LoadScene("Gameplay");
  Frames(1);
  // The argument asks for music, but in the Gameplay scene the call must leave no loop behind.
  m.PlayMusic(true);
  EXPECT_TRUE(m._loopingAudioSources.empty());
  // The list is empty at once, whereas the child object is checked only after a frame, when its
  // destruction has taken effect.
  Frames(1);
  EXPECT_EQ(ChildrenNamed(m, "sound_Music"), 0);
}

TEST_F(SoundManagerTest, OverlappingOneShotsAreReapedTheFrameAfterTheirClipEnds) {
  SoundManager& m = Loaded();
  m.Play("Coin", false, 0);
  m.Play("Coin", false, 0);
  EXPECT_EQ(ChildrenNamed(m, "sound_Coin"), 2);
  ASSERT_EQ(m._playingAudioSources.size(), 2u);

  const double length = m.GetSoundInfo("Coin")->AudioClip->length();
  // Stops 0.05 s short of the end, where both copies must still exist; the 0.1 s that follows
  // lands 0.05 s past it. Both were started in the same frame, so they end together.
  Seconds(static_cast<float>(length) - 0.05f);
  EXPECT_EQ(ChildrenNamed(m, "sound_Coin"), 2);
  Seconds(0.1f);
  EXPECT_EQ(ChildrenNamed(m, "sound_Coin"), 0);
  EXPECT_TRUE(m._playingAudioSources.empty());
  EXPECT_TRUE(m.Is_Playing_Music("Music"));  // loops are never reaped
}

// At 0.4 s the clip has not begun, and a source that is merely waiting must not be taken for a
// finished one. The second wait brings the total to 0.5 s of delay, the clip's length and 0.1 s of
// margin.
TEST_F(SoundManagerTest, DelayedOneShotLivesUntilItHasPlayed) {
  SoundManager& m = Loaded();
  m.Play("Btn", false, 0.5f);
  Seconds(0.4f);
  EXPECT_EQ(ChildrenNamed(m, "sound_Btn"), 1);
  Seconds(0.1f + static_cast<float>(m.GetSoundInfo("Btn")->AudioClip->length()) + 0.1f);
  EXPECT_EQ(ChildrenNamed(m, "sound_Btn"), 0);
}

TEST_F(SoundManagerTest, StopByIdThenByType) {
  SoundManager& m = Loaded();
  m.Play("Coin", false, 0);
  m.Play("Btn", false, 0);
  // Coin is now started both with and without the flag, so stopping it by id must clear it from
  // both lists: Btn stays alone among the one-shots and the music alone among the loops.
  m.Play("Coin", true, 0);

  m.Stop("Coin");
  ASSERT_EQ(m._playingAudioSources.size(), 1u);
  EXPECT_EQ(m._playingAudioSources[0].SoundInfo.ID, "Btn");
  EXPECT_EQ(m._loopingAudioSources.size(), 1u);  // the music

  m.Stop(SoundType::SoundEffect);
  EXPECT_TRUE(m._playingAudioSources.empty());
  EXPECT_TRUE(m.Is_Playing_Music("Music"));
  m.Stop(SoundType::Music);
  EXPECT_TRUE(m._loopingAudioSources.empty());
  // Stopped sources leave the lists immediately, but their objects need a frame to go.
  Frames(1);
  EXPECT_EQ(m.transform().childCount(), 0);
}

TEST_F(SoundManagerTest, SetSoundTypeOnOffStoresAndApplies) {
  SoundManager& m = Loaded();
  m.SetSoundTypeOnOff(SoundType::Music, false);
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(engine.prefs().GetInt("IsMusicOn", -1), 0);
  EXPECT_FALSE(m.Is_Playing_Music("Music"));
  m.SetSoundTypeOnOff(SoundType::Music, true);
  EXPECT_EQ(engine.prefs().GetInt("IsMusicOn", -1), 1);
  EXPECT_TRUE(m.Is_Playing_Music("Music"));
  // Switching on what is already on must not start a second copy.
  m.SetSoundTypeOnOff(SoundType::Music, true);
  EXPECT_EQ(m._loopingAudioSources.size(), 1u);

  m.Play("Btn", false, 0);
  m.SetSoundTypeOnOff(SoundType::SoundEffect, false);
  EXPECT_EQ(engine.prefs().GetInt("IsSoundOn", -1), 0);
  EXPECT_TRUE(m._playingAudioSources.empty());
  EXPECT_TRUE(m.Is_Playing_Music("Music"));
}

TEST_F(SoundManagerTest, PlayAtStartStopsAtTheFirstLoopAlreadyPlaying) {
  SoundManager& m = Loaded();
  // A copy under a new id, appended behind Music, gives two definitions that loop on start. Their
  // order matters: PlayAtStart meets the running Music first and gives up before Music2. With both
  // stopped, nothing ends the walk early and both start.
  SoundManager::SoundInfo second = *m.GetSoundInfo("Music");
  second.ID = "Music2";
  m._soundInfos.push_back(second);

  m.PlayAtStart(SoundType::Music);
  EXPECT_FALSE(m.Is_Playing_Music("Music2"));

  m.Stop(SoundType::Music);
  m.PlayAtStart(SoundType::Music);
  EXPECT_TRUE(m.Is_Playing_Music("Music"));
  EXPECT_TRUE(m.Is_Playing_Music("Music2"));
}

}  // namespace
