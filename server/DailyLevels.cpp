/*
 * Judges a daily result by replaying its taps on the same level, made again from day and tier.
 * Callers share the kept levels under one mutex; the replay runs outside it, on a shared pointer
 * that outlives removal from the map.
 */
#include "DailyLevels.h"

#include <chrono>

#include "DailyLevel.h"
#include "Solver.h"

namespace tornel_server {

namespace {

// Days kept: today's, and yesterday's for the results that cross midnight on their way.
constexpr int kDaysKept = 2;

}  // namespace

int UtcDay() {
  return static_cast<int>(
      std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()).time_since_epoch().count());
}

bool DailyLevels::Wins(int day, int tier, const std::vector<std::string>& taps, std::string& why) {
  if (tier < 0 || tier >= levelgen::kDailyTiers) {
    why = "there is no tier " + std::to_string(tier);
    return false;
  }
  std::shared_ptr<const solver::Puzzle> puzzle;
  {
    const std::lock_guard lock(mutex_);
    // Counts back from the asked day: asking for day 100 drops day 98 and older.
    std::erase_if(made_, [day](const auto& entry) { return entry.first.first <= day - kDaysKept; });
    // A failed making leaves this entry null, so the next call tries again.
    auto& kept = made_[{day, tier}];
    if (!kept) {
      auto made = std::make_shared<solver::Puzzle>();
      std::string fault;
      if (!solver::Puzzle::FromLevel(levelgen::MakeDailyLevel(day, tier).level, *made, fault)) {
        why = "the level of the day cannot be judged: " + fault;
        return false;
      }
      kept = std::move(made);
    }
    puzzle = kept;
  }
  return solver::Replays(*puzzle, taps, why);
}

}  // namespace tornel_server
