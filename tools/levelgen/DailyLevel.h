#pragma once
// The level of the day: one level per calendar day (UTC) and per obstacle tier, the same
// on every player's machine. Its seed comes from the day and the tier alone; its plan
// follows the week, easy on Monday and climbing to a hard level on Sunday, and uses only
// the obstacles the tier has met. A seed whose level the solver cannot win with the level's
// own waiting slots gives way to the next, then to an eased plan, so every day has a level.
// Pure and thread-safe: the game makes it on a worker thread, the server to check a result.

#include <cstdint>
#include <string>
#include <vector>

#include "Plan.h"
#include "puzzle/LevelData.h"

namespace levelgen {

// Obstacle tiers: 0 has met none, each further tier one more kind (ice, ropes, glass,
// locks, bombs, keys), by the levels the player has completed.
inline constexpr int kDailyTiers = 7;
int DailyTier(int levelsCompleted);

// 0 = Monday ... 6 = Sunday, for `day` counted from 1970-01-01 (a Thursday).
int Weekday(int day);

// The plan of `day`'s level at `tier`, before any easing.
LevelPlan DailyPlan(int day, int tier);

// The seed of one attempt at `day`'s level at `tier`.
std::uint64_t DailySeed(int day, int tier, int attempt);

struct DailyLevel {
  int day = 0, tier = 0;
  int attempt = 0;                     // the seed's attempt that the solver won
  LevelData level;                     // as the file reads back
  std::string file;                    // the level file's text
  std::vector<std::string> solution;   // the solver's winning taps (screw names)
};

DailyLevel MakeDailyLevel(int day, int tier);

}  // namespace levelgen
