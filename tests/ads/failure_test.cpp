// Failures: a failed initialisation leaves the game without ads until initilizEvents runs
// again; the failure settings reach the load and show failure paths with their log lines.

#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "platform/LogCapture.h"

namespace {

// Checks that ads which cannot start, load or show leave the game running and say so in the log.
// The tests switch a fault on through a setting, drive the ad controllers for a few frames, then
// look at the held ads, the initialisation state and the captured log. Whether a setting is made
// before or after Initialise matters: a load fault has to be there first, a show fault comes once
// the ads are held.
class FailureTest : public AdsTest {
 protected:
  bool AnyAdHeld() { return Interstitial()._interstitialAd || Rewarded()._rewardedAd || AppOpen()._appOpenAd; }
  static bool Logged(const LogCapture& log, const std::string& line) {
    return log.text().find(line) != std::string::npos;
  }
};

TEST_F(FailureTest, AFailedInitialisationIsRetriedByTheNextCall) {
  Set(engine::ads::setting::FailInit, "true");
  {
    LogCapture log;
    Ads().initilizEvents();
    // The state has three values: false while the start is under way, true once it has succeeded,
    // and empty after a failure, which is what lets the next call start over.
    EXPECT_EQ(Ads()._isInitialized, std::optional<bool>(false)) << "under way";
    Frames(3);
    EXPECT_FALSE(Ads()._isInitialized.has_value());
    EXPECT_FALSE(AnyAdHeld());
    EXPECT_TRUE(Logged(log, "error The advertising SDK failed to initialize."));
  }
  Set(engine::ads::setting::FailInit, "false");
  LogCapture log;
  Initialise();
  EXPECT_EQ(Ads()._isInitialized, std::optional<bool>(true));
  EXPECT_TRUE(Logged(log, "Adapter HouseAdapter is Ready"));
  ASSERT_TRUE(Interstitial()._interstitialAd);
  ASSERT_TRUE(Rewarded()._rewardedAd);
  ASSERT_TRUE(AppOpen()._appOpenAd);
  // Initialisation happens once: a later call only refreshes the identifiers and counter.
  const auto held = Rewarded()._rewardedAd;
  Ads().initilizEvents();
  Frames(3);
  EXPECT_EQ(Rewarded()._rewardedAd, held);
}

TEST_F(FailureTest, TheStoredUnitIdentifiersAreTheOnesLoaded) {
  CommanDataManager::AdMobInterstitialId("");
  LogCapture log;
  Initialise();
  EXPECT_EQ(Interstitial()._adUnitId, "");
  EXPECT_FALSE(Interstitial()._interstitialAd);
  EXPECT_TRUE(Logged(log,
                     "error Interstitial ad failed to load an ad with error : Code: 1, Message: The ad unit ID "
                     "is empty."));
  // One failing format does not hold up the others: the rewarded ad still loads with its own
  // stored identifier.
  EXPECT_EQ(Rewarded()._adUnitId, CommanDataManager::AdMobRewardId());
  EXPECT_TRUE(Rewarded()._rewardedAd);
}

TEST_F(FailureTest, ABrokenInventoryFailsTheInitialisation) {
  std::ofstream(analyticsFolder / "ads.json") << R"({"ads": [{"text": "no title"}]})";
  Set(engine::ads::setting::Inventory, (analyticsFolder / "ads.json").string());
  Initialise();
  EXPECT_FALSE(Ads()._isInitialized.has_value());
  EXPECT_FALSE(AnyAdHeld());
}

TEST_F(FailureTest, FailedLoadsAreLoggedAndNotRetried) {
  Set(engine::ads::setting::FailLoad, "true");
  LogCapture log;
  Initialise();
  EXPECT_FALSE(AnyAdHeld());
  for (const char* format : {"Interstitial ad", "Rewarded ad", "App open ad"})
    EXPECT_TRUE(
        Logged(log, std::string("error ") + format + " failed to load an ad with error : Code: 3, Message: No fill."))
        << format;
  // Comparing the length of the whole log catches a retry whatever it would print, since ten idle
  // frames must add nothing.
  const std::size_t length = log.text().size();
  Frames(10);
  EXPECT_EQ(log.text().size(), length) << "nothing retries on its own";
}

TEST_F(FailureTest, FailedShowsReachTheFailureHandlers) {
  Remote().isAdActive = true;
  Initialise();
  // Set after Initialise, so the ads are already loaded and only the showing fails.
  Set(engine::ads::setting::FailShow, "true");
  engine::GameObject& loading = engine::GameObject::Create("Loading");
  // Snapshot of the stored values; the difference taken at the end must be empty, so a rewarded ad
  // that failed to show grants nothing.
  const Stored before = Stored::Now();
  LogCapture log;
  Ads().show_RewardAd("Hammer", 0, &loading);
  EXPECT_TRUE(loading.activeSelf());
  Ads().show_interstitialAd();
  Ads().show_AppopenAd();
  Frames(2);
  EXPECT_EQ(View(), nullptr);
  EXPECT_FALSE(loading.activeSelf());
  for (const char* format : {"Interstitial ad", "Rewarded ad", "App open ad"})
    EXPECT_TRUE(Logged(log, std::string("error ") + format +
                                " failed to open full screen content with error : Code: 0, Message: The ad failed "
                                "to show (setting ad_fail_show is on)."))
        << format;
  EXPECT_EQ(Stored::Now() - before, Stored{});
  EXPECT_FALSE(Logged(log, "Loading the")) << "a failed show does not reload";
}

}  // namespace
