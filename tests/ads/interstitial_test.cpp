// Interstitials: the remote switch and the counter decide which requests try to show one;
// a shown one can be closed once its countdown has run out, and a fresh one loads.

#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "state/GeneralDataManager.h"

namespace {

class InterstitialTest : public AdsTest {
 protected:
  void SetUp() override { Set(engine::ads::setting::SkipSeconds, "1"); }

  // Closes the interstitial on screen the way a player does, and lets a new one load.
  void CloseShownAd() {
    Wait(1.0);
    Tap("AdClose");
    Frames(2);
  }
};

TEST_F(InterstitialTest, TheSwitchAndTheCounterPickTheRequestsThatShow) {
  struct Case {
    bool active;
    int counter;
    std::vector<int> shownAt;  // requests 1..6 that put an ad on screen
  };
  for (const Case& c : {Case{true, 2, {2, 4, 6}}, Case{true, 3, {3, 6}}, Case{true, 0, {1, 2, 3, 4, 5, 6}},
                        Case{true, 1, {1, 2, 3, 4, 5, 6}}, Case{false, 2, {}}, Case{false, 0, {}}}) {
    Remote().isAdActive = c.active;
    Remote().adCounter = c.counter;
    Ads().watchedads = 0;
    Initialise();
    std::vector<int> shownAt;
    for (int request = 1; request <= 6; ++request) {
      Ads().show_interstitialAd();
      Frames(1);
      if (!View()) continue;
      shownAt.push_back(request);
      CloseShownAd();
    }
    EXPECT_EQ(shownAt, c.shownAt) << "active " << c.active << ", counter " << c.counter;
    if (!c.active) EXPECT_EQ(Ads().watchedads, 0) << "a switched-off request is not counted";
  }
}

TEST_F(InterstitialTest, TheCounterRestartsWhenNoAdIsReady) {
  Remote().isAdActive = true;
  Remote().adCounter = 2;
  Set(engine::ads::setting::FailLoad, "true");
  Initialise();
  Ads().show_interstitialAd();
  Ads().show_interstitialAd();
  EXPECT_EQ(Ads().watchedads, 0);
  Frames(2);
  EXPECT_EQ(View(), nullptr);
}

TEST_F(InterstitialTest, ItClosesOnlyAfterItsCountdownAndThenReloads) {
  Remote().isAdActive = true;
  Initialise();
  const auto first = Interstitial()._interstitialAd;
  ASSERT_TRUE(first);
  Ads().show_interstitialAd();
  Frames(1);
  ASSERT_NE(View(), nullptr);
  EXPECT_FALSE(Shown("AdClose")) << "no way out before the countdown";
  EXPECT_TRUE(Shown("AdTimer"));
  Wait(1.0);
  EXPECT_TRUE(Shown("AdClose"));
  EXPECT_FALSE(Shown("AdTimer"));
  Tap("AdClose");
  Frames(2);
  EXPECT_EQ(View(), nullptr);
  ASSERT_TRUE(Interstitial()._interstitialAd);
  EXPECT_NE(Interstitial()._interstitialAd, first);
  EXPECT_TRUE(Interstitial()._interstitialAd->CanShowAd());
}

// A new player meets no interstitial before winning the remote number of levels, and none
// comes within the remote gap after the last; such requests are not counted either.
TEST_F(InterstitialTest, NoneBeforeTheRemoteLevelNorWithinTheGapOfTheLast) {
  Remote().isAdActive = true;
  Remote().adCounter = 1;
  Remote().interstitialLevel = 15;
  Remote().adGapSeconds = 90;
  Initialise();
  const auto request = [&] {
    Ads().show_interstitialAd();
    Frames(1);
    const bool shown = View() != nullptr;
    if (shown) CloseShownAd();
    return shown;
  };
  GeneralDataManager::LevelNo(14);
  EXPECT_FALSE(request()) << "14 levels won";
  EXPECT_EQ(Ads().watchedads, 0);
  GeneralDataManager::LevelNo(15);
  EXPECT_TRUE(request()) << "15 levels won";
  Wait(60.0);
  EXPECT_FALSE(request()) << "a minute after the last";
  EXPECT_EQ(Ads().watchedads, 0);
  Wait(30.0);
  EXPECT_TRUE(request()) << "90 s after it";
}

}  // namespace
