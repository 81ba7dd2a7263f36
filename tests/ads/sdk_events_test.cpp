// The advertising SDK stand-in: what a show reports and in which order, when events
// arrive, and the settings that make it fail.

#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "platform/LogCapture.h"

namespace {

using engine::ads::AdError;
using engine::ads::AdFormat;
using engine::ads::RewardedAd;

// LoadRecorded takes an ad straight from the SDK and ties its events to listeners that append a
// word to `events`; ShowRecorded adds the reward, which comes through the callback of Show
// instead. The tests then compare that list with the expected order. SetUp sets just the
// countdown, so a test that loads an ad itself has to initialise the SDK and run a frame first.
class SdkEventsTest : public AdsTest {
 protected:
  void SetUp() override { Set(engine::ads::setting::RewardSeconds, "1"); }

  // A rewarded ad loaded straight from the SDK, its events written into `events`.
  std::shared_ptr<RewardedAd> LoadRecorded() {
    // The load callback writes into this local, so LoadRecorded is meant for loads that finish
    // within the one frame it runs; without an ad by then it returns null.
    std::shared_ptr<RewardedAd> loaded;
    RewardedAd::Load("unit", {}, [&](std::shared_ptr<RewardedAd> ad, std::optional<AdError> error) {
      EXPECT_FALSE(error);
      loaded = std::move(ad);
    });
    Frames(1);
    if (!loaded) return nullptr;
    loaded->OnAdFullScreenContentOpened.AddListener([this] { events.push_back("opened"); });
    loaded->OnAdImpressionRecorded.AddListener([this] { events.push_back("impression"); });
    loaded->OnAdPaid.AddListener([this](engine::ads::AdValue v) { events.push_back("paid " + v.currencyCode); });
    loaded->OnAdClicked.AddListener([this] { events.push_back("clicked"); });
    loaded->OnAdFullScreenContentClosed.AddListener([this] { events.push_back("closed"); });
    loaded->OnAdFullScreenContentFailed.AddListener([this](AdError e) { events.push_back("failed " + e.message); });
    return loaded;
  }

  void ShowRecorded(RewardedAd& ad) {
    ad.Show([this](engine::ads::Reward r) { events.push_back("reward " + r.type); });
  }

  std::vector<std::string> events;
};

TEST_F(SdkEventsTest, AShowReportsItsEventsInOrderAtTheNextFrameStart) {
  engine::ads::MobileAds::Initialize([](auto status) { EXPECT_TRUE(status); });
  engine::ads::MobileAds::SetRaiseAdEventsOnMainThread(true);
  Frames(1);
  auto ad = LoadRecorded();
  ASSERT_TRUE(ad);
  ShowRecorded(*ad);
  EXPECT_TRUE(events.empty()) << "events wait for the frame start";
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid USD"}));
  Tap("AdBody");
  Tap("AdAction");
  Tap("AdCard");  // the card is part of the ad
  // The one-second countdown has to run out before the close, or the reward entry would be missing
  // from the list below.
  Wait(1.0);
  Tap("AdClose");
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid USD", "clicked", "clicked", "clicked",
                                              "reward Reward", "closed"}));
  EXPECT_FALSE(ad->CanShowAd()) << "an ad shows once";
  // A second show of the same ad comes back through the failure event, and no further reward is
  // added.
  ShowRecorded(*ad);
  Frames(1);
  EXPECT_EQ(events.back(), "failed The ad has already been shown or was destroyed.");
}

TEST_F(SdkEventsTest, WithoutTheMainThreadOptionEventsArriveInsideTheCall) {
  engine::ads::MobileAds::Initialize({});
  Frames(1);
  engine::ads::MobileAds::SetRaiseAdEventsOnMainThread(false);  // the facade turned it on as it started
  auto ad = LoadRecorded();
  ASSERT_TRUE(ad);
  ShowRecorded(*ad);
  // No frame has run since the show, so these entries can only have been written during the call.
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid USD"}));
}

TEST_F(SdkEventsTest, ADestroyedAdLeavesTheScreenSilently) {
  engine::ads::MobileAds::Initialize({});
  Frames(1);
  auto ad = LoadRecorded();
  ASSERT_TRUE(ad);
  ShowRecorded(*ad);
  events.clear();
  // No frame runs between the show and Destroy, so events still waiting for the frame start are
  // dropped as well. The two seconds below outlast the countdown and show that no reward or close
  // follows later.
  ad->Destroy();
  Frames(1);
  EXPECT_EQ(View(), nullptr);
  Wait(2.0);
  EXPECT_TRUE(events.empty());
}

TEST_F(SdkEventsTest, TheControllersReportImpressionsAndClicksToAnalytics) {
  Initialise();
  Ads().show_RewardAd("Undo", 0, nullptr);
  Frames(1);
  Tap("AdBody");
  Wait(1.0);
  Tap("AdClose");
  Frames(2);
  // The interstitial request needs the remote switch, and it comes after the rewarded ad has
  // closed because one full-screen ad shows at a time.
  Remote().isAdActive = true;
  Ads().show_interstitialAd();
  Frames(1);
  EXPECT_EQ(AdAnalytics(),
            (std::vector<std::string>{"ad_impression:Rewarded", "ad_click:Rewarded", "ad_impression:Interstitial"}));
}

TEST_F(SdkEventsTest, LoadsCompleteOnALaterFrameAndSlowLoadsLater) {
  struct Case {
    const char* seconds;
    int framesBefore;  // frames without the ad
  };
  engine::ads::MobileAds::Initialize({});
  Frames(1);
  // At 50 frames a second, half a second is 25 frames: 24 pass without the ad and the next one
  // brings it. Two seconds give 99 and one more, and a load time of zero still takes one frame.
  for (const Case c : {Case{"0", 0}, Case{"0.5", 24}, Case{"2", 99}}) {
    Set(engine::ads::setting::LoadSeconds, c.seconds);
    bool loaded = false;
    engine::ads::InterstitialAd::Load("unit", {}, [&](auto ad, auto) { loaded = ad != nullptr; });
    EXPECT_FALSE(loaded) << "never inside the call";
    Frames(c.framesBefore);
    EXPECT_FALSE(loaded) << c.seconds;
    Frames(1);
    EXPECT_TRUE(loaded) << c.seconds;
  }
}

}  // namespace
