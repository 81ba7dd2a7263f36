/*
 * Applies the daily challenge's rules to a few stored integers. The overloads that take a Record
 * are pure arithmetic; those that take only a day read the store first and pass the result to
 * them. PayWin moves the last day won and the streak together, because the streak only means
 * something as of that day. Every day number passed in should come from Today or DayOf, so that
 * differences count UTC days.
 */
#include "state/ChallengeRecord.h"

#include <algorithm>
#include <chrono>

#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "state/CalendarDays.h"
#include "state/GeneralDataManager.h"
#include "state/StoreKeys.h"
#include "state/Wallet.h"

namespace ChallengeRecord {

namespace {

engine::PreferenceStore& Store() { return engine::Engine::Current().prefs(); }

// Halving per missed day reaches 0 long before this many.
constexpr int kForgottenAfter = 31;

}  // namespace

Reward RewardFor(int streak) {
  // Streak 1 pays 20 screws and 20 coins; streak 7 and above pays 50 and 80. A streak of 0 or less
  // pays as 1.
  const int step = std::clamp(streak, 1, kStreakCap) - 1;
  return {20 + 5 * step, 20 + 10 * step};
}

int DayOf(DateTime moment) {
  return static_cast<int>(std::chrono::floor<std::chrono::days>(moment).time_since_epoch().count());
}

int Today() { return DayOf(CalendarDays::Now()); }

Record Stored() {
  return {GeneralDataManager::LastChallengeDay(), std::max(0, Store().GetInt(StoreKeys::ChallengeStreak.name,
                                                                             StoreKeys::ChallengeStreak.missing))};
}

int StreakOn(const Record& record, int today) {
  // No win yet, so the stored streak is ignored.
  if (record.lastWon < 0) return 0;
  const int missed = today - record.lastWon - 1;
  if (missed <= 0) return record.streak;
  // Won on day 10 with streak 6, asked on day 12: one day missed, 6 >> 1 = 3. The limit also keeps
  // the shift below the width of int, past which it would be undefined.
  return missed >= kForgottenAfter ? 0 : record.streak >> missed;
}

Progress ProgressOn(const Record& record, int startedDay, int today) {
  // Tested first, so starting a finished day's level again still reads as Done.
  if (record.lastWon >= today) return Progress::Done;
  return startedDay == today ? Progress::InProgress : Progress::New;
}

int StreakOn(int today) { return StreakOn(Stored(), today); }

Progress ProgressOn(int today) { return ProgressOn(Stored(), GeneralDataManager::ChallengeLevel(), today); }

void MarkStarted(int today) {
  if (GeneralDataManager::ChallengeLevel() != today) GeneralDataManager::ChallengeLevel(today);
}

std::optional<Win> PayWin(Wallet& wallet, int today) {
  const Record record = Stored();
  if (record.lastWon >= today) return std::nullopt;
  // Worked out from the record read before the writes below, which would change the answer.
  const Win win{StreakOn(record, today) + 1, RewardFor(StreakOn(record, today) + 1)};
  {
    engine::PreferenceStore::Transaction paid(Store());
    wallet.EarnScrews(win.reward.screws);
    wallet.Grant(Currency::Coin, win.reward.coins);
    GeneralDataManager::LastChallengeDay(today);
    Store().SetInt(StoreKeys::ChallengeStreak.name, win.streak);
  }
  Store().Save();
  return win;
}

std::optional<Result> BestOf(int day) {
  const engine::PreferenceStore& store = Store();
  if (store.GetInt(StoreKeys::ChallengeBestDay.name, StoreKeys::ChallengeBestDay.missing) != day) return std::nullopt;
  return Result{store.GetInt(StoreKeys::ChallengeBestMoves.name, StoreKeys::ChallengeBestMoves.missing),
                store.GetInt(StoreKeys::ChallengeBestSeconds.name, StoreKeys::ChallengeBestSeconds.missing)};
}

void KeepBest(int day, const Result& result) {
  // BestOf gives nothing for another day, so a new day's first result replaces the old one. A tie
  // keeps the stored result.
  if (const std::optional<Result> best = BestOf(day);
      best && (best->moves < result.moves || (best->moves == result.moves && best->seconds <= result.seconds)))
    return;
  Store().SetInts({{StoreKeys::ChallengeBestDay.name, day},
                   {StoreKeys::ChallengeBestMoves.name, result.moves},
                   {StoreKeys::ChallengeBestSeconds.name, result.seconds}});
}

}  // namespace ChallengeRecord
