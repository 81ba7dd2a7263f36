#pragma once
// The player's record of the daily challenge over the store. Challenge days are calendar
// days in UTC, counted from 1970-01-01: the level of a day is everyone's, so its day turns
// over at one moment for every player, and a flight across time zones moves nothing.
//
// The streak counts the days in a row with the challenge won. A missed day halves it
// instead of wiping it, once per day missed (one missed day keeps half, a missed week
// keeps nearly nothing). A day at or before the last one won is done: with the clock set
// back the player neither earns that day's reward again nor loses the streak.
//
// Stored: "LastChallengeDay" (the last day won, -1 for none), "ChallengeStreak" (the
// streak as of that day), "ChallengeLevel" (the day whose level was last started) and the
// best result of the last day won.

#include <optional>

#include "state/DateTimeText.h"

class Wallet;

namespace ChallengeRecord {

enum class Progress { New, InProgress, Done };

// The reward of a win grows with the streak it makes, up to the cap.
inline constexpr int kStreakCap = 7;
struct Reward {
  int screws = 0, coins = 0;
};
Reward RewardFor(int streak);

// The challenge day of `moment`.
int DayOf(DateTime moment);
// The challenge day now, by CalendarDays' clock.
int Today();

// The stored record, and the rules on it.
struct Record {
  int lastWon = -1;  // the last day won
  int streak = 0;    // as of that day
};
Record Stored();
// The streak shown on `today`: what is left of the stored one after the days missed since.
int StreakOn(const Record& record, int today);
Progress ProgressOn(const Record& record, int startedDay, int today);
// What the player has on the store on `today`.
int StreakOn(int today);
Progress ProgressOn(int today);

// The level of `today` is being played.
void MarkStarted(int today);

struct Win {
  int streak = 0;
  Reward reward;
};
// Pays the win of `today` once: the reward, the new streak and the day won, in one store
// transaction through `wallet`. Nothing when `today` is already done.
std::optional<Win> PayWin(Wallet& wallet, int today);

// A won game of the level of a day: the taps it took and the seconds played.
struct Result {
  int moves = 0, seconds = 0;
  bool operator==(const Result&) const = default;
};
// The player's best result of `day` (fewest moves, then least time); none when the stored
// one is of another day.
std::optional<Result> BestOf(int day);
// Keeps `result` as the best of `day` when it beats the stored one.
void KeepBest(int day, const Result& result);

}  // namespace ChallengeRecord
