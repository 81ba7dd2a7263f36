#pragma once
// The daily-reward screen: a track of seven gifts, one claimed per calendar day of the
// player's local time. Opening the game on consecutive days walks the track from day 1 to
// day 7; a missed day, or the day after day 7, starts it again at day 1. Today's gift is
// taken with the claim button (days 2 and 3 through a rewarded ad) or doubled with the
// double-claim button's rewarded ad ("1_day" ... "7_day", whose grant the ad layer makes).
//
// A gift is paid once: the claim pays only while today's gift is the stored current day
// and not yet taken, and the gift and the record of the claim ("CurrentDay" + 1,
// "RewardClaimed", "LastLoginDate") go to the store in one transaction (for an ad, the
// same one as the ad layer's grant), so a process killed at any moment keeps both or
// neither. The screen is a popup of its scene's stack and closes itself after a claim.
//
// The calendar is CalendarDays' (the written date of the stored moment against today's
// local date); the wall clock is its injectable one.

#include <array>
#include <vector>

#include "platform/Engine.h"
#include "platform/Signal.h"
#include "state/DailyTrack.h"
#include "state/SingletonComponent.h"
#include "state/Wallet.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class AdsController;

// What the claim button gives on one day of the track.
struct DailyGift {
  int coins = 0;
  Currency good = Currency::Coin;  // a booster, when `goods` is above 0
  int goods = 0;
  bool byAd = false;  // the claim button itself plays a rewarded ad
};

class DailyRewardManager : public SingletonComponent<DailyRewardManager> {
 public:
  static constexpr int TotalDays = DailyTrack::kTotalDays;
  // The claim button's gift of each day, day 1 first. The double-claim amounts are the ad
  // layer's grants of "1_day" ... "7_day".
  static constexpr std::array<DailyGift, TotalDays> kGifts{{
      {25, Currency::Coin, 0, false},
      {0, Currency::Hole, 1, true},
      {35, Currency::Coin, 0, true},
      {0, Currency::Box, 1, false},
      {45, Currency::Coin, 0, false},
      {0, Currency::Hammer, 1, false},
      {65, Currency::Box, 1, false},
  }};

  // --- scene data ---
  std::vector<engine::Ref<engine::GameObject>> dayButtons;  // the seven day tiles
  engine::Ref<engine::Button> claimBtn, claimBtnx2;
  engine::Ref<engine::Text> claimCaption;  // "Claim", with the ad mark on the days it plays an ad
  std::vector<engine::Ref<engine::GameObject>> claimedIndicators, highlightButtons;
  engine::Ref<engine::GameObject> claimBtnx2Loading, claimBtnLoading;
  // --- handed in ---
  engine::Ref<Wallet> wallet;       // pays the plain gifts
  engine::Ref<AdsController> ads;   // the rewarded ads; none: the ad buttons do nothing

  // --- announcements ---
  // A gift was recorded (the home screen refreshes its counters and its badge).
  engine::Signal<> onClaimed;

  // Advances or restarts the track by calendar days since the last check, then renders.
  void CheckDailyReward();
  // Marks the past days claimed and today's tile (highlighted while unclaimed), and binds
  // and shows the two claim buttons while today's gift is waiting; with the week done
  // (day 8) every mark is on and both buttons are hidden.
  void UpdateUI(int currentDay);
  void ClaimReward(int day);
  void WatchRewardAds(int day);
  // The ad of `day`'s code has paid out its grant: records the claim (when the day is
  // still today's and unclaimed) and closes the screen.
  void callbackReward(int day);
  void OnBack();

  // Whether `day` is today's gift and not yet taken.
  static bool Claimable(int day);

 protected:
  void OnEnable() override;

 private:
  // Whether the tiles, marks and highlights are seven each.
  bool Wired() const;
  // Whether one of the claim buttons' ads is on its way or on screen.
  bool AdAsked() const;
  // Stores the claim of `day` and renders the day after it; inside the caller's transaction.
  void Record(int day);
  // After a claim: the store flushed, the claim announced, the screen closed.
  void Finish();
};
