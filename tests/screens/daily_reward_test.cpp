// The daily rewards: opened by the home screen's gift button, the seven-day track moves by
// calendar days of the player's local time (the same day, the next, a gap, the clock set
// back, a time zone changed across midnight, the end of the week), each day's gift is paid
// once however fast the claim is pressed and however its advertisement ends, and the home
// screen shows the badge of a waiting gift and opens the track once on a new day.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "home/Home_Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/DailyRewardManager.h"
#include "screens/RewardsFixture.h"
#include "state/DateTimeText.h"
#include "state/PrefManager.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Data = GeneralDataManager;

// What the track shows.
struct Shown {
  int today;   // the highlighted tile's day, 0 for none
  int marks;   // tiles with the claimed mark, which are always the first ones
  bool claim;  // both claim buttons showing
  bool operator==(const Shown&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << "{today " << s.today << ", marks " << s.marks << ", claim " << s.claim << "}";
}

struct Balances {
  int coins, holes, boxes, hammers;
  bool operator==(const Balances&) const = default;
  Balances operator-(const Balances& o) const {
    return {coins - o.coins, holes - o.holes, boxes - o.boxes, hammers - o.hammers};
  }
};

class DailyRewardTest : public RewardsTest {
 protected:
  DailyRewardManager& Screen() { return *DailyRewardManager::Inst(); }
  void Store(const char* lastCheck, int day, int claimed) {
    Manager::PrefManager::SetString("LastLoginDate", lastCheck);
    Manager::PrefManager::SetInt("CurrentDay", day);
    Manager::PrefManager::SetInt("RewardClaimed", claimed);
  }
  void OpenDaily() {
    ASSERT_EQ(Click("DailyRewardButton")["reached"], true);
    Seconds(0.5f);
  }

  Shown Look() {
    Shown shown{0, 0, false};
    for (int i = 0; i < DailyRewardManager::TotalDays; ++i) {
      if (Screen().highlightButtons[i]->activeSelf()) shown.today = i + 1;
      if (Screen().claimedIndicators[i]->activeSelf()) {
        EXPECT_EQ(shown.marks, i) << "the marks are the first tiles";
        ++shown.marks;
      }
    }
    const bool plain = Screen().claimBtn->gameObject().activeSelf();
    EXPECT_EQ(plain, Screen().claimBtnx2->gameObject().activeSelf()) << "the two claim buttons show together";
    shown.claim = plain;
    return shown;
  }
  static Balances Now() { return {Data::Coin(), Data::Holes(), Data::Boxes(), Data::Hammers()}; }
};

std::ostream& operator<<(std::ostream& out, const Balances& b) {
  return out << "{coins " << b.coins << ", holes " << b.holes << ", boxes " << b.boxes << ", hammers " << b.hammers << "}";
}

TEST_F(DailyRewardTest, TheTrackMovesByCalendarDays) {
  struct Case {
    const char* name;
    const char* zone;
    const char* lastCheck;  // stored
    int day, claimed;       // stored
    DateTime now;
    int shownDay;           // "CurrentDay" after opening
    Shown shown;
    bool checkMoved;        // "LastLoginDate" moved to now
  };
  const Case cases[] = {
      {"first opening", kCentralEurope, "", 1, 0, March(5, 9), 1, {1, 0, true}, true},
      {"a damaged moment counts as a first visit", kCentralEurope, "yesterday", 3, 1, March(5, 9), 3, {3, 2, true}, true},
      {"the same day, claimed", kCentralEurope, "2024-03-05T08:00:00+01:00", 2, 1, March(5, 21), 2, {0, 1, false}, false},
      {"the same day, not claimed", kCentralEurope, "2024-03-05T08:00:00+01:00", 4, 0, March(5, 21), 4, {4, 3, true}, false},
      {"the next day, day 4 waiting", kCentralEurope, "2024-03-05T08:00:00+01:00", 4, 0, March(6, 7), 4, {4, 3, true}, true},
      {"the next day after a claim", kCentralEurope, "2024-03-05T08:00:00+01:00", 4, 1, March(6, 7), 4, {4, 3, true}, true},
      {"one minute past midnight", kCentralEurope, "2024-03-05T23:59:00+01:00", 5, 1, March(5, 23, 1), 5, {5, 4, true}, true},
      {"a day missed", kCentralEurope, "2024-03-05T08:00:00+01:00", 5, 1, March(7, 9), 1, {1, 0, true}, true},
      {"years later", kCentralEurope, "2024-03-05T08:00:00+01:00", 5, 1, March(5, 9) + std::chrono::days(3 * 365), 1,
       {1, 0, true}, true},
      {"the clock set back a day", kCentralEurope, "2024-03-05T08:00:00+01:00", 3, 1, March(4, 9), 3, {0, 2, false}, false},
      {"the clock set back years", kCentralEurope, "2024-03-05T08:00:00+01:00", 3, 0,
       March(5, 9) - std::chrono::days(6 * 365), 3, {3, 2, true}, false},
      {"the week done, the same day", kCentralEurope, "2024-03-05T08:00:00+01:00", 8, 1, March(5, 20), 8, {0, 7, false},
       false},
      {"the week done, the next day", kCentralEurope, "2024-03-05T08:00:00+01:00", 8, 1, March(6, 9), 1, {1, 0, true}, true},
      {"a stored day below the track", kCentralEurope, "2024-03-05T08:00:00+01:00", -4, 0, March(5, 9), 1, {1, 0, true},
       false},
      {"a stored day past the track", kCentralEurope, "2024-03-05T08:00:00+01:00", 99, 1, March(6, 9), 1, {1, 0, true},
       true},
      // Claimed at 23:30 in Berlin, then flown to New York: it is still the 5th there...
      {"west across midnight, the same date", kUsEastern, "2024-03-05T23:30:00+01:00", 3, 1, March(6, 3), 3,
       {0, 2, false}, false},
      // ...until New York's own midnight.
      {"west, past the local midnight", kUsEastern, "2024-03-05T23:30:00+01:00", 3, 1, March(6, 5, 30), 3, {3, 2, true},
       true},
      // Claimed at 23:30 in New York, then flown to Berlin, where the 6th has begun.
      {"east across midnight", kCentralEurope, "2024-03-05T23:30:00-05:00", 3, 1, March(6, 6), 3, {3, 2, true}, true},
      // The older culture form, without an offset, reads as the date it shows.
      {"a culture form", kCentralEurope, "3/5/2024 11:30:00 PM", 6, 1, March(6, 6), 6, {6, 5, true}, true},
  };
  OpenHome();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InZone in(c.zone);
    Store(c.lastCheck, c.day, c.claimed);
    now = c.now;
    OpenDaily();
    EXPECT_THAT(Popups(), ElementsAre("DailyRewards"));
    EXPECT_EQ(Look(), c.shown);
    EXPECT_EQ(Manager::PrefManager::GetInt("CurrentDay", -1), c.shownDay);
    const std::string check = Manager::PrefManager::GetString("LastLoginDate", "");
    EXPECT_EQ(check == DateTimeText::Format(now), c.checkMoved) << check;
    EXPECT_EQ(Dump()["daily"]["waiting"], c.shown.claim);
    EXPECT_EQ(Click("Close")["reached"], true);
    EXPECT_THAT(Popups(), IsEmpty());
  }
}

TEST_F(DailyRewardTest, EachDayPaysItsGiftOnceWithTheClaimButton) {
  const Balances gifts[] = {{25, 0, 0, 0}, {0, 1, 0, 0}, {35, 0, 0, 0}, {0, 0, 1, 0},
                            {45, 0, 0, 0}, {0, 0, 0, 1}, {65, 0, 1, 0}};
  OpenHome();
  LoadRewardedAd();
  for (int day = 1; day <= DailyRewardManager::TotalDays; ++day) {
    SCOPED_TRACE("day " + std::to_string(day));
    now = March(4 + static_cast<unsigned>(day), 10);
    OpenDaily();
    ASSERT_EQ(Look(), (Shown{day, day - 1, true})) << "the track walks on day after day";
    const bool byAd = DailyRewardManager::kGifts[day - 1].byAd;
    EXPECT_EQ(Screen().claimCaption->text(), byAd ? "▶ Claim" : "Claim");
    const Balances before = Now();
    haptics.clear();
    // As fast as a finger can: two presses in one frame, and a third click after.
    Screen().claimBtn->onClick.Invoke();
    Screen().claimBtn->onClick.Invoke();
    Frames(1);
    if (byAd) {
      ASSERT_NE(AdOnScreen(), nullptr) << "days 2 and 3 claim through an ad";
      WatchAd(kAdRewardSeconds + 0.1);
    }
    Click("Claim");
    Seconds(0.5f);
    EXPECT_EQ(Now() - before, gifts[day - 1]);
    EXPECT_THAT(Popups(), IsEmpty()) << "a claim closes the screen";
    EXPECT_GE(haptics.size(), 2u) << "the press and the closing each tap";
    EXPECT_EQ(Manager::PrefManager::GetInt("CurrentDay", -1), day + 1);
    EXPECT_EQ(Manager::PrefManager::GetInt("RewardClaimed", -1), 1);
    EXPECT_EQ(Home_Screen::Inst()->CoinTxt->text(), std::to_string(Data::Coin())) << "the home counters follow";
    // Reopened the same day: taken, nothing more to claim.
    OpenDaily();
    EXPECT_EQ(Look(), (Shown{0, day, false}));
    Screen().ClaimReward(day);
    Screen().WatchRewardAds(day);
    Frames(1);
    EXPECT_EQ(AdOnScreen(), nullptr) << "no ad for a gift already taken";
    EXPECT_EQ(Now() - before, gifts[day - 1]) << "a claim of a day taken pays nothing";
    // The plain claim closes the screen as a claim does; an ad day's waits for its ad.
    if (byAd) {
      EXPECT_THAT(Popups(), ElementsAre("DailyRewards"));
      Click("Close");
    }
    EXPECT_THAT(Popups(), IsEmpty());
  }
  now = March(12, 10);
  OpenDaily();
  EXPECT_EQ(Look(), (Shown{1, 0, true})) << "after day 7 the track starts again";
}

TEST_F(DailyRewardTest, TheDoubleClaimPaysOnlyWhenItsAdIsWatchedToTheEnd) {
  struct Case {
    const char* name;
    bool failing;    // no ad can load
    double watched;  // seconds the ad stays open
    bool paid;
  };
  const Case cases[] = {
      {"watched to its reward", false, kAdRewardSeconds + 0.1, true},
      {"closed before the reward", false, kAdRewardSeconds / 4, false},
      {"no ad could load", true, 0.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    OpenHome();
    LoadRewardedAd(c.failing);
    Store("2024-03-04T10:00:00+01:00", 1, 1);
    const Balances before = Now();
    OpenDaily();
    // Pressed twice in one frame: one ad.
    Screen().claimBtnx2->onClick.Invoke();
    Screen().claimBtnx2->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(AdOnScreen() != nullptr, !c.failing);
    if (!c.failing) WatchAd(c.watched);
    Seconds(0.5f);
    EXPECT_EQ(Now() - before, (c.paid ? Balances{50, 0, 0, 0} : Balances{0, 0, 0, 0}));
    EXPECT_EQ(Manager::PrefManager::GetInt("CurrentDay", -1), c.paid ? 2 : 1);
    EXPECT_EQ(Manager::PrefManager::GetInt("RewardClaimed", -1), c.paid ? 1 : 0);
    if (c.paid) {
      EXPECT_THAT(Popups(), IsEmpty()) << "the claim closes the screen";
    } else {
      EXPECT_THAT(Popups(), ElementsAre("DailyRewards")) << "the screen waits for another try";
      EXPECT_EQ(Look(), (Shown{1, 0, true}));
      EXPECT_FALSE(Screen().claimBtnx2Loading->activeSelf());
    }
  }
}

TEST_F(DailyRewardTest, EachDoubledGiftIsTheAdLayersGrant) {
  const Balances doubled[] = {{50, 0, 0, 0}, {0, 1, 0, 0}, {35, 0, 0, 0}, {0, 0, 2, 0},
                              {90, 0, 0, 0}, {0, 0, 0, 2}, {130, 0, 2, 0}};
  OpenHome();
  LoadRewardedAd();
  for (int day = 1; day <= DailyRewardManager::TotalDays; ++day) {
    SCOPED_TRACE("day " + std::to_string(day));
    now = March(4 + static_cast<unsigned>(day), 10);
    OpenDaily();
    const Balances before = Now();
    ASSERT_EQ(Click("Claim2x")["reached"], true);
    ASSERT_NE(AdOnScreen(), nullptr);
    WatchAd(kAdRewardSeconds + 0.1);
    Seconds(0.5f);
    EXPECT_EQ(Now() - before, doubled[day - 1]);
    EXPECT_EQ(Manager::PrefManager::GetInt("CurrentDay", -1), day + 1);
  }
}

TEST_F(DailyRewardTest, TheHomeScreenBadgesAWaitingGiftAndOpensTheTrackOnceANewDay) {
  OpenHome();
  Home_Screen& home = *Home_Screen::Inst();
  EXPECT_TRUE(home.dailyBadge->activeSelf()) << "a fresh store has a gift waiting";
  EXPECT_THAT(Popups(), IsEmpty()) << "a first visit opens nothing by itself";
  OpenDaily();
  Click("Claim");
  Seconds(0.5f);
  EXPECT_FALSE(home.dailyBadge->activeSelf()) << "claimed";

  Restart();
  OpenHome();
  EXPECT_THAT(Popups(), IsEmpty()) << "the same day: nothing opens";
  EXPECT_FALSE(Home_Screen::Inst()->dailyBadge->activeSelf());
  // Left open over midnight, the badge comes back within a second.
  now = March(6, 0);
  Seconds(1.1f);
  EXPECT_TRUE(Home_Screen::Inst()->dailyBadge->activeSelf());

  Restart();
  OpenHome();
  EXPECT_THAT(Popups(), ElementsAre("DailyRewards")) << "the first start of a new day opens the track";
  EXPECT_EQ(Look(), (Shown{2, 1, true}));
  Click("Close");
  Restart();
  OpenHome();
  EXPECT_THAT(Popups(), IsEmpty()) << "once a day";
  EXPECT_TRUE(Home_Screen::Inst()->dailyBadge->activeSelf()) << "the gift still waits";
}

TEST_F(DailyRewardTest, ANewDaysTrackWaitsForTheSplash) {
  Store("2024-03-04T10:00:00+01:00", 2, 1);
  Manager::PrefManager::SetInt("LevelNo", kFirstHomeLevel);
  if (!CrossSceneState::Inst()) engine::GameObject::Create("CrossSceneState").AddComponent<CrossSceneState>();
  CrossSceneState::Inst()->splashlodel = false;
  engine->scenes().LoadScene(std::string(kHomeSceneName));
  automation->SetUp();
  Seconds(1.0f);
  EXPECT_THAT(Popups(), IsEmpty()) << "not over the splash";
  Seconds(2.5f);
  EXPECT_THAT(Popups(), ElementsAre("DailyRewards")) << "once it has gone";
}

}  // namespace
