/*
 * Runs the life countdown and the infinite-lives period, and keeps both in the preference store.
 * Start restores them and accounts for the time away; after that each frame drains the infinite
 * period, counts towards the next life, or, with full lives, drops the saved moment. The number of
 * lives itself is held by GeneralDataManager, so this class reads it afresh instead of caching it.
 * Changes to the period and lives regained are saved together with the current time, which the
 * next load measures from.
 */
#include "level/LifeTimer.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "ads/AdsController.h"
#include "audio/ButtonSound.h"
#include "online/HostedServices.h"
#include "platform/Assert.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"
#include "state/CrossSceneState.h"
#include "state/GeneralDataManager.h"
#include "state/LifeClock.h"
#include "state/StoreKeys.h"
#include "state/Wallet.h"

namespace {

engine::PreferenceStore& Store() { return engine::Engine::Current().prefs(); }

void SetLabel(engine::Text* label, std::string text) {
  if (label) label->SetText(std::move(text));
}

// "mm:ss" of whole minutes and seconds.
std::string MinutesSeconds(double seconds) {
  // Both parts are rounded down: 125.9 seconds shows as "02:05".
  return fmt::format("{:02}:{:02}", static_cast<int>(std::floor(seconds / 60)),
                     static_cast<int>(std::floor(std::fmod(seconds, 60.0))));
}

// "mm:ss" under an hour, else "h:mm:ss".
std::string HoursMinutesSeconds(double seconds) {
  const int hours = static_cast<int>(std::floor(seconds / 3600));
  if (hours <= 0) return MinutesSeconds(seconds);
  // The remainder keeps its leading zeros: 3725 seconds is 1 hour and 125 seconds, shown as
  // "1:02:05".
  return fmt::format("{}:{}", hours, MinutesSeconds(std::fmod(seconds, 3600.0)));
}

}  // namespace

DateTime LifeTimer::Now() { return Clock ? Clock() : std::chrono::system_clock::now(); }

void LifeTimer::OnEnable() {
  if (watchadsBtn) watchadsBtn->SetActive(remote && remote->isAdActive);
}

void LifeTimer::Start() { LoadLifeData(); }

// Real seconds: a life comes back after half an hour on the clock, whatever the game's
// time scale is doing.
void LifeTimer::Update() {
  const float dt = engine::Time::unscaledDeltaTime();
  // Tested first, so RemainTime stands still during an infinite period and resumes where it was.
  if (isInfiniteLivesActive)
    RunInfiniteLives(dt);
  else if (GeneralDataManager::life() < MaxLife)
    Regenerate(dt);
  else
    ClearLastSavedTime();  // time spent with full lives must not count later
}

void LifeTimer::Regenerate(float dt) {
  RemainTime -= dt;
  // At most one life per frame, and the countdown restarts at the full interval. Saving only on a
  // gain is enough: the stored countdown and its moment let a later load work out the rest.
  if (RemainTime <= 0) {
    GeneralDataManager::life(GeneralDataManager::life() + 1);
    RemainTime = TimerInterval;
    SaveLifeData();
  }
  UpdateTimerUI();
}

void LifeTimer::RunInfiniteLives(float dt) {
  InfiniteLivesDuration -= dt;
  if (InfiniteLivesDuration <= 0) {
    isInfiniteLivesActive = false;
    InfiniteLivesDuration = 0;
    SaveLifeData();
  }
  UpdateTimerUI();
}

bool LifeTimer::NoLifeToGive() const { return !isInfiniteLivesActive && GeneralDataManager::life() <= 0; }

void LifeTimer::UpdateTimerUI() {
  DrawTimerTexts(OutOfLifeTimer.get(), RemainingLives.get());
  if (LastTry) LastTry->SetActive(NoLifeToGive());
}

void LifeTimer::DrawTimerTexts(engine::Text* countdown, engine::Text* counter) const {
  if (isInfiniteLivesActive) {
    SetLabel(countdown, HoursMinutesSeconds(InfiniteLivesDuration));
    SetLabel(counter, "∞");
    return;
  }
  const int lives = GeneralDataManager::life();
  SetLabel(countdown, lives < MaxLife ? MinutesSeconds(RemainTime) : "Full");
  SetLabel(counter, std::to_string(lives));
}

void LifeTimer::SaveLifeData() {
  engine::PreferenceStore& store = Store();
  // Both countdowns are stored with one common moment, because LoadLifeData takes the same elapsed
  // time off each.
  store.SetFloat(StoreKeys::RemainTime, RemainTime);
  store.SetFloat(StoreKeys::InfiniteLivesDuration, InfiniteLivesDuration);
  store.SetInt(StoreKeys::IsInfiniteLivesActive.name, isInfiniteLivesActive ? 1 : 0);
  store.SetString(StoreKeys::LastSavedTime, DateTimeText::Format(Now()));
  store.Save();
}

void LifeTimer::LoadLifeData() {
  engine::PreferenceStore& store = Store();
  RemainTime = store.GetFloat(StoreKeys::RemainTime, TimerInterval);

  // Stays 0 when no time away can be determined; the lives and both countdowns are then restored
  // as stored.
  std::int64_t elapsed = 0;
  const auto now = std::chrono::floor<std::chrono::seconds>(Now());
  if (const auto away = LifeClock::SecondsAway(store.GetString(StoreKeys::LastSavedTime), now)) {
    elapsed = *away;
    const LifeClock::Lives lives =
        LifeClock::CatchUp({GeneralDataManager::life(), RemainTime}, elapsed, MaxLife, TimerInterval);
    RemainTime = lives.remain;
    if (lives.count != GeneralDataManager::life()) GeneralDataManager::life(lives.count);
  }

  if (store.HasKey(StoreKeys::InfiniteLivesDuration)) {
    InfiniteLivesDuration = store.GetFloat(StoreKeys::InfiniteLivesDuration);
    isInfiniteLivesActive =
        store.GetInt(StoreKeys::IsInfiniteLivesActive.name, StoreKeys::IsInfiniteLivesActive.missing) == 1;
    if (isInfiniteLivesActive) {
      // With 3600 s stored, 600 s away leaves 3000; 4000 s away ends the period, and the remainder
      // is set to 0 instead of going negative.
      InfiniteLivesDuration -= static_cast<float>(elapsed);
      if (InfiniteLivesDuration <= 0) {
        isInfiniteLivesActive = false;
        InfiniteLivesDuration = 0;
        SaveLifeData();
      }
    }
  }

  SetLabel(RemainingLives.get(), std::to_string(GeneralDataManager::life()));
  // Stamps the restored values with the present moment, so loading again does not count the same
  // absence twice.
  SaveLifeData();
}

void LifeTimer::ClearLastSavedTime() {
  // Runs every frame while lives are full, so the key is checked first and deleted only once.
  if (Store().HasKey(StoreKeys::LastSavedTime)) Store().DeleteKey(StoreKeys::LastSavedTime);
}

void LifeTimer::Refill() {
  ClickFeedback();
  // Checked and spent in one go: a second press of the same button sees the new balance.
  if (!TORNEL_WIRED(wallet, "LifeTimer", "wallet") || !wallet->Buy(Currency::Coin, kRefillPrice, Currency::Life, 1)) return;
  UpdateTimerUI();
}

void LifeTimer::RefillLives(engine::GameObject* Loading) {
  ClickFeedback();
  // Only requests the ad; no life is added here.
  if (ads) ads->show_RewardAd("Refill", 0, Loading);
}

void LifeTimer::ActivateInfiniteLives(InfiniteLifeDurationOptions duration) {
  // The enum's values are seconds, so OneHour becomes 3600. The "∞" put on the countdown label
  // below lasts until the next UpdateTimerUI, which draws the time left.
  InfiniteLivesDuration = static_cast<float>(duration);
  isInfiniteLivesActive = true;
  GeneralDataManager::life(MaxLife);
  SetLabel(RemainingLives.get(), std::to_string(MaxLife));
  SetLabel(OutOfLifeTimer.get(), "∞");
  SaveLifeData();
}

void LifeTimer::AddInfiniteLives(float seconds) {
  // Leftover time counts only while the period is active: 1200 s left plus 3600 gives 4800, while
  // an inactive period starts from 0.
  const float left = isInfiniteLivesActive ? std::max(0.0f, InfiniteLivesDuration) : 0.0f;
  InfiniteLivesDuration = left + std::max(0.0f, seconds);
  isInfiniteLivesActive = true;
  // Tops up to the cap without lowering a higher count, which Refill can produce: 3 becomes 5, 6
  // stays 6.
  GeneralDataManager::life(std::max(MaxLife, GeneralDataManager::life()));
  SaveLifeData();
  UpdateTimerUI();
}

void LifeTimer::closeToHome() {
  // Cleared before the announcement, so listeners to onLeave already find no screws won.
  if (runState) runState->LevelScrew = 0;
  onLeave.Invoke();
}
