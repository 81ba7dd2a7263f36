// The settings screen: opened by the ⚙ button of the home screen and of a level, its
// three switches each flip a stored switch that acts at once and outlives a restart, and
// it closes by its close button and the back key.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/Time.h"
#include "platform/ui/Slider.h"
#include "screens/ScreensFixture.h"
#include "screens/Setting.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Flips the switches by button presses and reads the outcome from several sides: the stored
// integer, the Switches() dump, the slider positions, and whether music, click sounds and taps
// still come. The stored value changes with the press, while the slider takes
// Setting::kToggleSeconds to follow, so slider checks wait for it. Restart() starts the game again
// on the same store, which shows what was really saved.
class SettingTest : public ScreensTest {
 protected:
  // Presses the ⚙ button and lets the switches settle.
  void OpenSettings() {
    EXPECT_EQ(Click("SettingButton")["reached"], true);
    Seconds(Setting::kToggleSeconds + 0.1f);
  }
  // Needs a live settings screen, so the tests call it only after OpenSettings.
  Setting& Screen() { return *Setting::Inst(); }
  // The key press is only queued by the input module; the frame after it lets the screen react.
  void Back() {
    engine::Input::Find()->PressKey(engine::Key::Back);
    Frames(1);
  }
};

TEST_F(SettingTest, OpensFromTheHomeScreenAndFromALevel) {
  OpenHome();
  OpenSettings();
  EXPECT_THAT(Popups(), ElementsAre("Settings"));
  // An ordered_json compares its keys in order as well, so the dump must list sound, music and
  // haptics in just this sequence.
  EXPECT_EQ(Switches(), (nlohmann::ordered_json{{"sound", true}, {"music", true}, {"haptics", true}}))
      << "a fresh store has every switch on";
  for (engine::Slider* slider : {Screen().soundSlider.get(), Screen().musicSlider.get(), Screen().vibrateSlider.get()})
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  EXPECT_TRUE(MusicPlaying());

  // The settings popup is still open at home here; loading the level must take it away.
  OpenLevel();
  EXPECT_THAT(Popups(), IsEmpty());
  OpenSettings();
  EXPECT_THAT(Popups(), ElementsAre("Settings"));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the level goes on under it";
  EXPECT_FALSE(MusicPlaying()) << "no music in a level, switch on or not";
}

TEST_F(SettingTest, EachSwitchFlipsItsStoredValueAndActsAtOnce) {
  struct Case {
    const char* button;
    const char* key;     // in the store and the dump's "settings"
    const char* dumped;
    bool music, click, tap;  // what still sounds with this switch off
  };
  // Each row loses only its own effect: with Sound off the click goes, while music and tap stay.
  const Case cases[] = {
      {"Sound", "IsSoundOn", "sound", true, false, true},
      {"Music", "IsMusicOn", "music", false, true, true},
      {"Haptics", "IsVibrationOn", "haptics", true, true, false},
  };
  OpenHome();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    OpenSettings();
    EXPECT_EQ(Click(c.button)["reached"], true);
    Seconds(Setting::kToggleSeconds + 0.1f);
    // The default of -1 tells a key that was never written from a switch stored as off.
    EXPECT_EQ(Manager::PrefManager::GetInt(c.key, -1), 0);
    EXPECT_EQ(Switches()[c.dumped], false);
    EXPECT_EQ(MusicPlaying(), c.music);

    // The close button gives the click sound and the tap of every press.
    haptics.clear();
    // Counted from here because the presses before it may have sounded too; only growth matters.
    const int clicks = ClickSounds();
    EXPECT_EQ(Click("Close")["reached"], true);
    EXPECT_EQ(ClickSounds() > clicks, c.click);
    EXPECT_EQ(!haptics.empty(), c.tap);
    EXPECT_THAT(Popups(), IsEmpty());

    // And back on.
    OpenSettings();
    // Leaves all three switches on for the next row, whose expectations assume the other two are
    // on.
    Click(c.button);
    Seconds(Setting::kToggleSeconds + 0.1f);
    EXPECT_EQ(Manager::PrefManager::GetInt(c.key, -1), 1);
    // Holds for each row: music either never stopped or, in the Music row, has started again.
    EXPECT_TRUE(MusicPlaying());
    Back();
    EXPECT_THAT(Popups(), IsEmpty()) << "the back key closes it";
  }
}

TEST_F(SettingTest, SlidersFollowTheSwitchesOverAFifthOfASecond) {
  OpenHome();
  OpenSettings();
  engine::Slider& music = *Screen().musicSlider;
  Click("Music");
  // Half way the value must lie strictly between the ends, which rules out a slider that jumps at
  // once or only at the end.
  Seconds(Setting::kToggleSeconds / 2);
  EXPECT_GT(music.value(), 0.0f);
  EXPECT_LT(music.value(), 1.0f);
  // The extra 0.05 s carries the slide past its end even if the frames do not add up to it
  // exactly.
  Seconds(Setting::kToggleSeconds / 2 + 0.05f);
  EXPECT_FLOAT_EQ(music.value(), 0.0f);
  EXPECT_FLOAT_EQ(Screen().soundSlider->value(), 1.0f) << "the others stay";
}

TEST_F(SettingTest, TheSwitchesOutliveARestart) {
  OpenHome();
  OpenSettings();
  // No wait before the restart: the values must be stored by the press itself, not when the slider
  // arrives.
  for (const char* button : {"Sound", "Music", "Haptics"}) Click(button);
  Restart();
  OpenHome();
  EXPECT_FALSE(MusicPlaying()) << "music stays off from the start";
  OpenSettings();
  EXPECT_EQ(Switches(), (nlohmann::ordered_json{{"sound", false}, {"music", false}, {"haptics", false}}));
  for (engine::Slider* slider : {Screen().soundSlider.get(), Screen().musicSlider.get(), Screen().vibrateSlider.get()})
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

TEST_F(SettingTest, AfterARestartSoundAndHapticsStayOffForEveryPress) {
  OpenHome();
  OpenSettings();
  Click("Sound");
  Click("Haptics");
  Restart();
  OpenHome();
  // Cleared before the ⚙ press, so the checks below cover three presses: that one, Contact and
  // Close.
  haptics.clear();
  OpenSettings();
  Click("Contact");
  Click("Close");
  EXPECT_EQ(ClickSounds(), 0) << "no click sound from any press";
  EXPECT_THAT(haptics, IsEmpty()) << "no tap either";
  EXPECT_TRUE(MusicPlaying()) << "music was left on";
}

TEST_F(SettingTest, InALevelTheSwitchesActAndTheScreenCloses) {
  OpenLevel();
  OpenSettings();
  // Two presses, off and on again, so the store ends at 1 and the silence below comes from being
  // in a level, not from the switch.
  Click("Music");
  Click("Music");
  EXPECT_EQ(Manager::PrefManager::GetInt("IsMusicOn", -1), 1);
  EXPECT_FALSE(MusicPlaying()) << "music switched on does not start in a level";
  Click("Haptics");
  // Drops any tap recorded up to the Haptics press, leaving only what Close adds.
  haptics.clear();
  Click("Close");
  EXPECT_THAT(Popups(), IsEmpty());
  EXPECT_THAT(haptics, IsEmpty());
  // Opened again because Close has already shut it; this time the back key has to do it.
  OpenSettings();
  Back();
  EXPECT_THAT(Popups(), IsEmpty()) << "the back key closes it";
}

}  // namespace
