// Rewarded ads: the reward is granted only when the ad stayed open to the end of its
// countdown, once, as the reward type code says; the asking button's loading indicator
// shows from the request until the ad closes.

#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Text.h"

namespace {

// Watch takes a request through its whole path: show_RewardAd switches the indicator on and opens
// the ad, the wait decides whether the countdown of two seconds runs out, and the close button
// ends the show and lets the next ad load. The tests compare the stored values before and after,
// so the totals may grow from one case to the next.
class RewardedTest : public AdsTest {
 protected:
  void SetUp() override {
    Set(engine::ads::setting::RewardSeconds, "2");
    // Three boosters and 25 coins occur nowhere among the amounts of the day codes, so a code that
    // took its amount from the wrong source would fail its row.
    Remote().reward_tools = 3;
    Remote().videoreward = 25;
    Initialise();
  }

  // The indicator is made on first use and starts inactive, so an active one was switched on by a
  // request. Later calls return the same object.
  engine::GameObject& Indicator() {
    if (!loading_) {
      loading_ = &engine::GameObject::Create("Loading");
      loading_->SetActive(false);
    }
    return *loading_;
  }

  // Asks for an ad for `code`, keeps it open `seconds`, closes it and lets the next load in.
  void Watch(const std::string& code, double seconds) {
    Ads().show_RewardAd(code, 0, &Indicator());
    Frames(1);
    // A failed ASSERT leaves Watch but not the test that called it.
    ASSERT_NE(View(), nullptr) << code;
    Wait(seconds);
    Tap("AdClose");
    Frames(2);
  }

  engine::GameObject* loading_ = nullptr;
};

TEST_F(RewardedTest, EachCodeGrantsItsStoredValues) {
  struct Case {
    const char* code;
    Stored granted;
  };
  // The numbers follow the fields of Stored: coin, holes, hammers, boxes, undo, life. "7_day" thus
  // means 130 coins and 2 boxes, and {} means that nothing changed.
  const Case cases[] = {
      {"Holes", {0, 3, 0, 0, 0, 0}},
      {"Hammer", {0, 0, 3, 0, 0, 0}},
      {"Boxes", {0, 0, 0, 3, 0, 0}},
      {"Undo", {0, 0, 0, 0, 3, 0}},
      {"Refill", {0, 0, 0, 0, 0, 1}},
      {"50Coin", {25, 0, 0, 0, 0, 0}},
      {"1_day", {50, 0, 0, 0, 0, 0}},
      {"2_day", {0, 1, 0, 0, 0, 0}},
      {"3_day", {35, 0, 0, 0, 0, 0}},
      {"4_day", {0, 0, 0, 2, 0, 0}},
      {"5_day", {90, 0, 0, 0, 0, 0}},
      {"6_day", {0, 0, 2, 0, 0, 0}},
      {"7_day", {130, 0, 0, 2, 0, 0}},
      // Codes outside the table: the ad plays, nothing is granted.
      {"holes", {}},
      {"8_day", {}},
      {"", {}},
      {"Coins", {}},
  };
  for (const Case& c : cases) {
    const Stored before = Stored::Now();
    Watch(c.code, 2.5);
    EXPECT_EQ(Stored::Now() - before, c.granted) << c.code;
    EXPECT_FALSE(Indicator().activeSelf()) << c.code;
  }
}

TEST_F(RewardedTest, AnEarnedRewardGivesTheSoundBack) {
  auto& audio = engine.AddModule(std::make_unique<engine::AudioSystem>(engine.clock(), true));
  audio.SetMasterVolume(0.0f);
  audio.SetPaused(true);
  Watch("Undo", 0.5);
  EXPECT_TRUE(audio.paused()) << "closed early: nothing is granted, nothing restored";
  Watch("Undo", 2.5);
  EXPECT_EQ(audio.masterVolume(), 1.0f);
  EXPECT_FALSE(audio.paused());
}

TEST_F(RewardedTest, ClosingBeforeTheCountdownEndsEarnsNothing) {
  struct Case {
    double openFor;
    int granted;
  };
  // The end of the countdown counts as earned: at 1.9 seconds of 2 nothing is granted, at 2.0 the
  // three hammers are.
  for (const Case c : {Case{0.5, 0}, Case{1.9, 0}, Case{2.0, 3}, Case{4.0, 3}}) {
    const auto shown = Rewarded()._rewardedAd;
    const int before = GeneralDataManager::Hammers();
    Watch("Hammer", c.openFor);
    EXPECT_EQ(GeneralDataManager::Hammers() - before, c.granted) << "open for " << c.openFor << " s";
    EXPECT_FALSE(Indicator().activeSelf());
    ASSERT_TRUE(Rewarded()._rewardedAd) << "a fresh ad loads after every close";
    EXPECT_NE(Rewarded()._rewardedAd, shown);
  }
}

TEST_F(RewardedTest, TheIndicatorShowsWhileTheAdIsOpenAndTheCountdownSaysWhen) {
  Ads().show_RewardAd("Undo", 0, &Indicator());
  Frames(1);
  EXPECT_TRUE(Indicator().activeSelf());
  // Gives the text of the active countdown widget, or an empty text when there is none.
  auto countdown = [&] {
    std::string text;
    engine.ForEachObject(
        [&](engine::GameObject& g) {
          if (g.name == "AdCountdown") text = g.GetComponent<engine::Text>()->text();
          return text.empty();
        },
        false);
    return text;
  };
  EXPECT_EQ(countdown(), "Reward in 2");
  Wait(1.0);
  EXPECT_EQ(countdown(), "Reward in 1");
  Wait(1.0);
  EXPECT_EQ(countdown(), "Reward earned");
  EXPECT_TRUE(Indicator().activeSelf()) << "until the ad closes";
  Tap("AdClose");
  // Tap runs the frames of the press and the release itself, and the close has reached the
  // indicator by the end of them.
  EXPECT_FALSE(Indicator().activeSelf());
}

TEST_F(RewardedTest, WithNoAdReadyTheRequestOnlyStartsALoad) {
  Set(engine::ads::setting::FailLoad, "true");
  // SetUp left an ad ready, so it has to go first; with loads failing, the request below finds
  // none and cannot get one.
  Rewarded().DestroyAd();
  const Stored before = Stored::Now();
  Ads().show_RewardAd("Boxes", 0, &Indicator());
  EXPECT_FALSE(Indicator().activeSelf());
  Frames(2);
  EXPECT_EQ(View(), nullptr);
  EXPECT_FALSE(Rewarded()._rewardedAd);
  Set(engine::ads::setting::FailLoad, "false");
  Ads().show_RewardAd("Boxes", 0, &Indicator());
  Frames(2);
  EXPECT_EQ(View(), nullptr) << "the request does not wait for the load it started";
  ASSERT_TRUE(Rewarded()._rewardedAd);
  EXPECT_TRUE(Rewarded()._rewardedAd->CanShowAd());
  EXPECT_EQ(Stored::Now() - before, Stored{});
}

}  // namespace
