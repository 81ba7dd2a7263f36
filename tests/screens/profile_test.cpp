// The profile: its summary on the settings screen, the popup opened from it by a press,
// the name typed into its field and kept by its rules, the picture chosen from the grid
// and kept only on save, and whatever the store holds shown as a clean name and a
// picture that exists.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "screens/ProfilePopup.h"
#include "screens/ScreensFixture.h"
#include "screens/Setting.h"
#include "state/PlayerProfile.h"

namespace {

using Manager::PrefManager;
using ::testing::ElementsAre;

// Drives the settings screen and the popup above it with automation clicks, and compares three
// views of one profile: the widgets, the "profile" part of the dump, and the stored keys
// "UserName" and "ProfileimgIndex". The two keys are written at different moments, the name when
// its edit ends and the picture on Save, so the tests check them separately. The popup is reached
// through the settings screen, so the home scene has to be loaded first.
class ProfileTest : public ScreensTest {
 protected:
  // A failed ASSERT leaves only this helper, and the calling test goes on. The half second runs 25
  // frames of kStep.
  void OpenProfile() {
    ASSERT_EQ(Click("SettingButton")["reached"], true);
    ASSERT_EQ(Click("Profile")["reached"], true);
    Seconds(0.5f);
  }
  nlohmann::ordered_json Dumped() { return automation->Execute("dump")["profile"]; }
  // Used while the popup is closed too, for its list of pictures. Restart() destroys the engine,
  // so look the popup up again afterwards instead of keeping the reference.
  ProfilePopup& Popup() { return *engine::FindObjectOfType<ProfilePopup>(true); }
  std::string SummaryName() { return Setting::Inst()->inputUserName->text(); }
  engine::SpritePtr SummaryPicture() { return Setting::Inst()->imgUserPhoto->sprite; }
  // Types into the name field as a player does: a press on it, the keys, Enter.
  void TypeName(const std::string& text) {
    ASSERT_EQ(Click("NameField")["reached"], true);
    // A refused command has no "ok" in its reply; value() then gives an empty string, so the
    // assertion fails with a readable message.
    ASSERT_EQ(automation->Execute("type " + text).value("ok", ""), "type");
    automation->Execute("key enter");
  }
};

TEST_F(ProfileTest, AFreshStoreShowsThePlaceholderNameAndTheFirstPicture) {
  OpenHome();
  ASSERT_EQ(Click("SettingButton")["reached"], true);
  EXPECT_EQ(SummaryName(), Setting::kNoName);
  // An ASSERT, because the next line indexes the list.
  ASSERT_GE(Popup().Profileimgsall.size(), 8u) << "at least eight pictures to choose from";
  EXPECT_EQ(SummaryPicture(), Popup().Profileimgsall[0]);
  // An ordered_json object compares its keys in order too, so the expected keys must stand in the
  // order the dump writes them. The preview is null because the popup has not been opened yet.
  EXPECT_EQ(Dumped(), (nlohmann::ordered_json{
                          {"name", ""}, {"picture", 0}, {"pictures", Popup().Profileimgsall.size()}, {"previewed", nullptr}}));
}

TEST_F(ProfileTest, ATypedNameAndAChosenPictureAreKeptOnSaveAndShownInTheSummary) {
  OpenHome();
  OpenProfile();
  EXPECT_THAT(Popups(), ElementsAre("Settings", "ProfilePopUp"));
  TypeName("Zoë");
  EXPECT_EQ(PrefManager::GetString("UserName", "?"), "Zoë") << "the name is kept when its edit ends";
  EXPECT_EQ(Click("Avatar5")["reached"], true);
  EXPECT_EQ(Dumped()["previewed"], 5);
  EXPECT_FALSE(PrefManager::HasKey("ProfileimgIndex")) << "only previewed until saved";
  EXPECT_EQ(Popup().imgUserPhoto->sprite, Popup().Profileimgsall[5]);
  EXPECT_EQ(Popup().selectedObject->transform().parent(), &Popup().AllImageobj[5]->transform())
      << "the frame moves onto the chosen picture";

  // Cleared so that only the press on Save can fill it. Earlier clicks may still be sounding, so
  // their number is taken as the baseline for the sound check.
  haptics.clear();
  const int clicks = ClickSounds();
  EXPECT_EQ(Click("Save")["reached"], true);
  EXPECT_GT(ClickSounds(), clicks);
  EXPECT_FALSE(haptics.empty());
  EXPECT_THAT(Popups(), ElementsAre("Settings"));
  EXPECT_EQ(PrefManager::GetInt("ProfileimgIndex", -1), 5);
  EXPECT_EQ(SummaryName(), "Zoë");
  EXPECT_EQ(SummaryPicture(), Popup().Profileimgsall[5]);

  // The new engine shares nothing with the old one but the store file, so the name and picture 5
  // must come back from there.
  Restart();
  OpenHome();
  OpenProfile();
  EXPECT_EQ(Popup().inputUserName->text(), "Zoë");
  EXPECT_EQ(Dumped()["previewed"], 5);
}

TEST_F(ProfileTest, ClosingDropsThePreviewButKeepsANameAlreadyTyped) {
  OpenHome();
  OpenProfile();
  TypeName("Ana");
  Click("Avatar2");
  // The path singles out this popup's own button, since other popups have a "Close" as well.
  Click("Home/ProfilePopUp/Card/Close");
  EXPECT_THAT(Popups(), ElementsAre("Settings"));
  EXPECT_FALSE(PrefManager::HasKey("ProfileimgIndex"));
  EXPECT_EQ(PrefManager::GetString("UserName", ""), "Ana");
  Click("Profile");
  EXPECT_EQ(Dumped()["previewed"], 0) << "opened again, it shows what is stored";
}

TEST_F(ProfileTest, SavingOnlyANewNameKeepsTheStoredPicture) {
  // No avatar is pressed in this test, so Save writes the preview the popup opened with. That
  // preview must start from the stored 3, not from picture 0.
  PrefManager::SetInt("ProfileimgIndex", 3);
  OpenHome();
  OpenProfile();
  TypeName("Kai");
  Click("Save");
  EXPECT_EQ(PrefManager::GetInt("ProfileimgIndex", -1), 3);
  EXPECT_EQ(PrefManager::GetString("UserName", ""), "Kai");
}

TEST_F(ProfileTest, TheEditButtonGivesTheFieldTheKeyboard) {
  OpenHome();
  OpenProfile();
  EXPECT_FALSE(Popup().inputUserName->isFocused());
  EXPECT_TRUE(automation->Execute("type Li").contains("error")) << "no field has the keyboard yet";
  EXPECT_EQ(Click("EditName")["reached"], true);
  EXPECT_TRUE(Popup().inputUserName->isFocused());
  automation->Execute("type Li");
  Click("Save");
  EXPECT_EQ(PrefManager::GetString("UserName", ""), "Li") << "a press on save ends the edit and keeps the name";
}

TEST_F(ProfileTest, BadNamesComeToADefinedEnd) {
  struct Case {
    const char* what;
    std::string typed;     // into the field, as the platform's text input delivers it
    std::string stored;    // "UserName" afterwards ("Old" was stored before)
  };
  // Only the offending bytes go: the escape byte is dropped, while the printable "[2J" after it
  // stays. In the invalid UTF-8 case \xc3 would start a two-byte character, but a space follows,
  // so \xc3 is dropped and the space kept, giving "Bad name".
  const Case cases[] = {
      {"empty keeps the stored name", "", "Old"},
      {"blanks keep the stored name", "    ", "Old"},
      {"control characters are dropped", "A\x01\x1b[2Jb\x7f", "A[2Jb"},
      {"invalid UTF-8 is dropped", "Bad\xff\xfe\xc3 name", "Bad name"},
      {"10,000 characters are cut to the limit", std::string(10000, 'x'), std::string(PlayerProfile::kNameLimit, 'x')},
      {"blanks around are trimmed", "  Mo  ", "Mo"},
  };
  OpenHome();
  OpenProfile();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts the stored name back under the open popup, so that no case starts from the result of
    // the one before.
    PrefManager::SetString("UserName", "Old");
    Popup().onrefreshprofile();
    // Emptied so that the result comes from the typed text alone, not from text added to the name
    // on show.
    Popup().inputUserName->SetText("");
    Click("NameField");
    // Goes straight to the input module, so raw bytes, blanks and an empty text need not pass
    // through a "type" command line.
    engine::Input::Find()->TypeText(c.typed);
    Frames(1);
    automation->Execute("key enter");
    EXPECT_EQ(PrefManager::GetString("UserName", "?"), c.stored);
    EXPECT_EQ(Popup().inputUserName->text(), c.stored) << "the field shows what is kept";
  }
}

TEST_F(ProfileTest, WhateverTheStoreHoldsIsShownCleanWithAPictureThatExists) {
  std::string huge;
  // Each "é" takes two bytes in UTF-8. The limit counts characters, so the expected name below is
  // the first 2 * kNameLimit bytes.
  for (int i = 0; i < 10000; ++i) huge += "é";
  struct Case {
    std::string stored;
    int picture;
    std::string shown;
    int shownPicture;
  };
  // Indexes outside the list, 99 and -4, fall back to picture 0, while 2 is kept. A name with
  // nothing left after cleaning shows the placeholder.
  const Case cases[] = {
      {huge, 99, std::string(huge.substr(0, 2 * PlayerProfile::kNameLimit)), 0},
      {"Zo\xff\xfe\x01", -4, "Zo", 0},
      {"\x1b\x1b", 2, std::string(Setting::kNoName), 2},
  };
  // The store is filled before OpenHome() loads the scene again, so each case is read by a newly
  // built home screen in the same engine.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    PrefManager::SetString("UserName", c.stored);
    PrefManager::SetInt("ProfileimgIndex", c.picture);
    OpenHome();
    ASSERT_EQ(Click("SettingButton")["reached"], true);
    EXPECT_EQ(SummaryName(), c.shown);
    EXPECT_EQ(SummaryPicture(), Popup().Profileimgsall[c.shownPicture]);
    const nlohmann::ordered_json dumped = Dumped();
    EXPECT_EQ(dumped["picture"], c.shownPicture);
    Click("Profile");
    EXPECT_EQ(Dumped()["previewed"], c.shownPicture);
    // Saved without touching the name or the grid, so a stored 99 is replaced by the 0 that was
    // shown.
    Click("Save");
    EXPECT_EQ(PrefManager::GetInt("ProfileimgIndex", -1), c.shownPicture) << "saving writes a picture that exists";
  }
}

}  // namespace
