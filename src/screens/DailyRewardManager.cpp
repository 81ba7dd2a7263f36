/*
 * Settles which day of the track is current, draws it and takes the claim. CheckDailyReward
 * compares the stored login date with the clock, writes the day and hands it to UpdateUI, which
 * binds both buttons to that day. A press pays through the wallet or asks for an ad that ends in
 * callbackReward; on both routes Record stores the claim before Finish saves, announces and
 * closes. The day and the claimed flag live in the preference store, and Claimable reads them
 * afresh, so a press bound to an outdated day pays nothing.
 */
#include "screens/DailyRewardManager.h"

#include <spdlog/spdlog.h>

#include <string>

#include "ads/AdsController.h"
#include "audio/ButtonSound.h"
#include "online/HostedServices.h"
#include "platform/Assert.h"
#include "platform/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/PopupStack.h"
#include "state/CalendarDays.h"
#include "state/StoreKeys.h"

namespace {

engine::PreferenceStore& Store() { return engine::Engine::Current().prefs(); }

std::string RewardCode(int day) { return std::to_string(day) + "_day"; }

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

// Old listeners go first: UpdateUI binds again on each render, and a listener left from an earlier
// one would claim its old day too.
void Bind(const engine::Ref<engine::Button>& button, bool shown, std::function<void()> press) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(press));
  button->gameObject().SetActive(shown);
}

}  // namespace

// UpdateUI indexes the marks and highlights up to TotalDays on the strength of this test.
bool DailyRewardManager::Wired() const {
  const auto seven = [](std::size_t n) { return n == static_cast<std::size_t>(TotalDays); };
  return seven(dayButtons.size()) && seven(claimedIndicators.size()) && seven(highlightButtons.size());
}

void DailyRewardManager::OnEnable() {
  if (!Wired()) {
    spdlog::error("Ensure there are 7 buttons, claimed indicators, locked indicators, and highlight buttons.");
    return;
  }
  CheckDailyReward();
  HostedServices::LogScreenView("Daily reward");
}

// The ad layer shows a button's indicator from the request until the ad closes or fails; a
// second request meanwhile would replace the ad on screen.
bool DailyRewardManager::AdAsked() const {
  for (const engine::Ref<engine::GameObject>& loading : {claimBtnLoading, claimBtnx2Loading})
    if (loading && loading->activeSelf()) return true;
  return false;
}

// After day 3 is recorded the store holds day 4 with the flag set, so neither 3 nor 4 passes; day
// 4 opens once a new calendar day clears the flag.
bool DailyRewardManager::Claimable(int day) {
  return day >= 1 && day <= TotalDays && day == DailyTrack::StoredDay() && !DailyTrack::StoredClaimed();
}

// Record has already moved the stored day on, so a visit one day later keeps it: stored 4 stays 4,
// while three days away gives 1, and a finished week (8) gives 1 even after one day.
void DailyRewardManager::CheckDailyReward() {
  engine::PreferenceStore& store = Store();
  const DateTime now = CalendarDays::Now();
  const int stored = DailyTrack::StoredDay();
  const int written = store.GetInt(StoreKeys::CurrentDay.name, StoreKeys::CurrentDay.missing);
  if (written != stored) {
    spdlog::warn("Daily reward: the stored day {} is outside 1..{}; set to {}", written, DailyTrack::kWeekDone, stored);
    store.SetInt(StoreKeys::CurrentDay.name, stored);
  }
  const auto days = CalendarDays::Since(store.GetString(StoreKeys::LastLoginDate), now);
  int current = stored;
  if (!days || *days >= 1) {
    // A first visit (or a damaged moment) keeps the stored day; the next calendar day
    // offers the same day again, a later one or the end of the week starts over.
    if (days) current = *days == 1 && stored < DailyTrack::kWeekDone ? stored : 1;
    // Were the date kept without the cleared flag, the next check would see the same day, skip
    // this block and leave the gift locked.
    engine::PreferenceStore::Transaction together(store);
    store.SetString(StoreKeys::LastLoginDate, DateTimeText::Format(now));
    store.SetInt(StoreKeys::CurrentDay.name, current);
    store.SetInt(StoreKeys::RewardClaimed.name, 0);
  }
  // The same day, or the clock set back: nothing changes.
  UpdateUI(current);
  store.Save();
}

void DailyRewardManager::UpdateUI(int currentDay) {
  if (!Wired()) return;
  const bool claimed = DailyTrack::StoredClaimed();
  const engine::Ref<DailyRewardManager> self(this);
  bool today = false;
  for (int i = 0; i < TotalDays; ++i) {
    const bool isToday = i == currentDay - 1;
    Show(claimedIndicators[i], i < currentDay - 1);
    Show(highlightButtons[i], isToday && !claimed);
    today = today || isToday;
  }
  const int day = currentDay;
  // `today` also guards the index: with the week done, day is 8 and kGifts[7] would be past the
  // end.
  if (claimCaption && today) claimCaption->SetText(kGifts[day - 1].byAd ? "▶ Claim" : "Claim");
  Bind(claimBtn, today && !claimed, [self, day] {
    if (self) self->ClaimReward(day);
  });
  Bind(claimBtnx2, today && !claimed, [self, day] {
    if (self) self->WatchRewardAds(day);
  });
}

void DailyRewardManager::ClaimReward(int day) {
  ClickFeedback();
  if (day < 1 || day > TotalDays) {
    spdlog::warn("Unknown day reward");
    Finish();
    return;
  }
  const DailyGift& gift = kGifts[day - 1];
  // An ad day returns with the popup still open; callbackReward closes it once the ad has paid.
  if (gift.byAd) {
    if (Claimable(day) && ads && !AdAsked()) ads->show_RewardAd(RewardCode(day), 0, claimBtnLoading.get());
    return;
  }
  if (Claimable(day) && TORNEL_WIRED(wallet, "DailyRewardManager", "wallet")) {
    // Wraps the transaction Record opens, so day 7's 65 coins, its box and the claim are stored
    // together.
    engine::PreferenceStore::Transaction together(Store());
    wallet->Grant(Currency::Coin, gift.coins);
    if (gift.goods > 0) wallet->Grant(gift.good, gift.goods);
    Record(day);
  }
  Finish();
}

void DailyRewardManager::WatchRewardAds(int day) {
  ClickFeedback();
  if (Claimable(day) && ads && !AdAsked()) ads->show_RewardAd(RewardCode(day), 0, claimBtnx2Loading.get());
}

void DailyRewardManager::callbackReward(int day) {
  // Runs inside the ad layer's transaction with its grant; a reward for a day no longer
  // today's keeps its grant and moves nothing.
  if (Claimable(day)) Record(day);
  Finish();
}

// The date is stamped anew, so a screen opened before midnight and claimed after it counts from
// the claim. UpdateUI comes last because it reads the claimed flag back from the store.
void DailyRewardManager::Record(int day) {
  engine::PreferenceStore& store = Store();
  engine::PreferenceStore::Transaction together(store);
  store.SetString(StoreKeys::LastLoginDate, DateTimeText::Format(CalendarDays::Now()));
  store.SetInt(StoreKeys::CurrentDay.name, day + 1);
  store.SetInt(StoreKeys::RewardClaimed.name, 1);
  UpdateUI(day + 1);
}

void DailyRewardManager::Finish() {
  Store().Save();
  onClaimed.Invoke();
  OnBack();
}

void DailyRewardManager::OnBack() {
  ClickFeedback();
  ClosePopup(gameObject());
}
