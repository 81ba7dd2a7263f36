// The settings screen's buttons beside the switches: contact opens a mail to no one with
// the support subject, privacy the stored privacy page, rate the rate-us popup at home and
// the store page in a level, share hands the invitation to the system and says so; where
// the system cannot, a toast says that. In a level the home button shows once the home map
// is open and asks the give-up question. And the mail's escaping, case by case.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "level/UIManager.h"
#include "platform/Settings.h"
#include "screens/ScreensFixture.h"
#include "screens/Setting.h"
#include "shell/SystemLinks.h"
#include "state/GeneralDataManager.h"

namespace {

using Manager::PrefManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Presses buttons by name through the fixture and checks what it recorded: opened holds the
// addresses handed to the system, shared the share texts, haptics the taps, while Toast() and
// Popups() tell what is on the screen. A value that a button depends on is stored before its
// press, and the settings screen has to be opened first because the buttons are on it. With
// systemHandles false the hand-over fails and only the toast may change. The last test needs no
// scene and calls the escaping directly.
class SettingButtonsTest : public ScreensTest {
 protected:
  // A failed ASSERT leaves only this helper; the calling test records the failure and runs on.
  void OpenSettings() { ASSERT_EQ(Click("SettingButton")["reached"], true); }
};

TEST_F(SettingButtonsTest, ContactPrivacyAndShareHandTheSystemWhatTheSettingsSay) {
  OpenHome();
  engine->settings().Set(engine::setting::StorePagePrefix, "https://store.example/app?id=");
  engine->settings().Set(engine::setting::PackageId, "org.tornel.test");
  PrefManager::SetString("CommanDataManager_PrivacyPolicyLink", "https://tornel.example/privacy?lang=en");
  OpenSettings();

  // Both baselines are taken after the screen is open, so that the press on the ⚙ button counts
  // toward neither.
  const int clicks = ClickSounds();
  haptics.clear();
  EXPECT_EQ(Click("Contact")["reached"], true);
  EXPECT_GT(ClickSounds(), clicks);
  EXPECT_EQ(haptics.size(), 1u) << "one tap, however many hands the press passes";
  EXPECT_EQ(Click("Privacy")["reached"], true);
  EXPECT_EQ(Click("Share")["reached"], true);
  // Share adds to shared instead, so three presses leave two addresses here, in the order pressed.
  ASSERT_EQ(opened.size(), 2u);
  // The whole address must match: nothing stands between "mailto:" and "?", so there is no
  // recipient, and nothing may follow "body=".
  EXPECT_THAT(opened[0], ::testing::MatchesRegex(R"(mailto:\?subject=Tornel%20[A-Za-z0-9%]+%20Support%20V[0-9.]+&body=)"));
  EXPECT_EQ(opened[1], "https://tornel.example/privacy?lang=en");
  EXPECT_THAT(shared, ElementsAre(GeneralDataManager::ShareMessage()));
  // The link is the prefix and the package id set above, joined with nothing between them.
  EXPECT_THAT(shared[0], ::testing::EndsWith("https://store.example/app?id=org.tornel.test"));
  EXPECT_EQ(Toast(), kSharedMessage);
  EXPECT_THAT(Popups(), ElementsAre("Settings")) << "the screen stays open";
}

TEST_F(SettingButtonsTest, WhereTheSystemCannotAToastSaysSo) {
  systemHandles = false;
  OpenHome();
  OpenSettings();
  for (const char* button : {"Contact", "Privacy"}) {
    SCOPED_TRACE(button);
    // Outwaits the toast of the pass before; without the empty check, the Contact toast could pass
    // for the one of Privacy, as both have the same text.
    Seconds(kLinkToastSeconds + 1.0f);
    EXPECT_EQ(Toast(), "");
    Click(button);
    EXPECT_EQ(Toast(), kCannotOpenMessage);
  }
  Seconds(kLinkToastSeconds + 1.0f);
  Click("Share");
  EXPECT_EQ(Toast(), kCannotShareMessage);
}

TEST_F(SettingButtonsTest, AnAddressThatIsNotAWebOrMailAddressIsNeverHandedOn) {
  OpenHome();
  // The last one has an accepted scheme but a space inside, so checking the scheme alone would let
  // it through.
  for (const char* stored : {"file:///etc/passwd", "--help", "javascript:alert(1)", "https://a b.example"}) {
    SCOPED_TRACE(stored);
    PrefManager::SetString("CommanDataManager_PrivacyPolicyLink", stored);
    OpenSettings();
    Click("Privacy");
    // The list is not cleared between passes, so it must stay empty over all four.
    EXPECT_THAT(opened, IsEmpty());
    EXPECT_EQ(Toast(), kCannotOpenMessage);
    Click("Close");
  }
}

TEST_F(SettingButtonsTest, RateOpensTheRateUsPopupAtHomeAndTheStorePageInALevel) {
  OpenHome();
  OpenSettings();
  EXPECT_EQ(Click("Rate")["reached"], true);
  EXPECT_THAT(Popups(), ElementsAre("Settings", "RateUs"));
  EXPECT_THAT(opened, IsEmpty());

  // Loading the level also drops the two popups left open at home; the last check finds only
  // Settings.
  OpenLevel();
  OpenSettings();
  EXPECT_EQ(Click("Rate")["reached"], true);
  EXPECT_THAT(opened, ElementsAre(GeneralDataManager::StorePage()));
  EXPECT_THAT(Popups(), ElementsAre("Settings"));
}

TEST_F(SettingButtonsTest, TheHomeButtonShowsOnceTheHomeMapIsOpenAndAsksTheGiveUpQuestion) {
  // The two sides of the limit: at 9 the button is missing, at 10 it is there.
  for (const int levelNo : {9, 10}) {
    SCOPED_TRACE(levelNo);
    OpenLevel();
    // Stored before the screen opens, so that the button's visibility can follow it.
    PrefManager::SetInt("LevelNo", levelNo);
    OpenSettings();
    const bool shown = !Click("SettingsHome").contains("error");
    EXPECT_EQ(shown, levelNo >= 10);
    if (shown) {
      EXPECT_THAT(Popups(), ElementsAre("Settings", "giveUpScreen"));
      EXPECT_EQ(GeneralDataManager::life(), 5) << "only the answer costs the life";
    }
  }
}

// Escaping goes byte by byte, not by character: ë is two bytes in UTF-8 and gives %C3%AB, and a
// lone \xff, not valid UTF-8, still gives %FF. The percent sign is escaped as well, so text that
// looks escaped already, "%20", becomes "%2520" and reads back unchanged.
TEST(MyEscapeURL, SpacesAreNeverPlusSignsAndEveryOtherByteIsEscaped) {
  const struct {
    std::string text, escaped;
  } cases[] = {
      {"", ""},
      {"Tornel Linux Support V0.1.0", "Tornel%20Linux%20Support%20V0.1.0"},
      {"a+b", "a%2Bb"},
      {"-_.*", "-_.*"},
      {"!#$&'()+,/:;=?@[]", "%21%23%24%26%27%28%29%2B%2C%2F%3A%3B%3D%3F%40%5B%5D"},
      {"%20", "%2520"},
      {"~\"<>\\^`{|}", "%7E%22%3C%3E%5C%5E%60%7B%7C%7D"},
      {"line\nbreak\ttab", "line%0Abreak%09tab"},
      {"Zoë", "Zo%C3%AB"},
      {"日本", "%E6%97%A5%E6%9C%AC"},
      {"😀", "%F0%9F%98%80"},
      {"bad \xff byte", "bad%20%FF%20byte"},
  };
  for (const auto& c : cases) EXPECT_EQ(Setting::MyEscapeURL(c.text), c.escaped) << c.text;
}

}  // namespace
