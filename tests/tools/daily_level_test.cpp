// The level of the day: one file for one date and tier, on every run; a level the solver
// wins for every date of a year; a plan that climbs through the week and keeps to the
// obstacles the tier has met.

#include <gtest/gtest.h>

#include "DailyLevel.h"
#include "Puzzle.h"
#include "Solver.h"
#include "puzzle/LevelWriter.h"

namespace {

constexpr int kFirstDay = 20454;  // Thursday 2026-01-01

TEST(DailyLevelTest, OneDateAndTierGiveOneFile) {
  for (const int tier : {0, 3, 6}) {
    const levelgen::DailyLevel first = levelgen::MakeDailyLevel(kFirstDay + 40, tier);
    const levelgen::DailyLevel again = levelgen::MakeDailyLevel(kFirstDay + 40, tier);
    EXPECT_EQ(again.file, first.file) << "tier " << tier;
    EXPECT_EQ(WriteLevel(first.level), first.file) << "tier " << tier;
    EXPECT_EQ(again.solution, first.solution) << "tier " << tier;
    EXPECT_NE(levelgen::MakeDailyLevel(kFirstDay + 41, tier).file, first.file) << "tier " << tier;
  }
}

// A year of dates, the tier turning with them so each tier meets every weekday: the
// solver's taps win each level over its rules.
TEST(DailyLevelTest, EveryDateOfAYearHasALevelTheSolverWins) {
  for (int day = kFirstDay; day < kFirstDay + 365; ++day) {
    const int tier = (day / 7) % levelgen::kDailyTiers;
    const levelgen::DailyLevel made = levelgen::MakeDailyLevel(day, tier);
    solver::Puzzle puzzle;
    std::string why;
    ASSERT_TRUE(solver::Puzzle::FromLevel(made.level, puzzle, why)) << day << ": " << why;
    EXPECT_TRUE(solver::Replays(puzzle, made.solution, why)) << "day " << day << " tier " << tier << ": " << why;
  }
}

TEST(DailyLevelTest, TheWeekClimbsToSunday) {
  // 2026-01-05 is a Monday.
  const int monday = kFirstDay + 4;
  ASSERT_EQ(levelgen::Weekday(monday), 0);
  ASSERT_EQ(levelgen::Weekday(kFirstDay), 3);
  for (int tier = 0; tier < levelgen::kDailyTiers; ++tier) {
    int screws = 0;
    for (int weekday = 0; weekday < 7; ++weekday) {
      const levelgen::LevelPlan plan = levelgen::DailyPlan(monday + weekday, tier);
      EXPECT_GE(plan.params.screws, screws) << "tier " << tier << " weekday " << weekday;
      EXPECT_EQ(plan.params.hard, weekday == 6) << "tier " << tier << " weekday " << weekday;
      EXPECT_FALSE(plan.params.timer);
      screws = plan.params.screws;
    }
  }
}

TEST(DailyLevelTest, OnlyTheObstaclesTheTierHasMet) {
  const struct {
    int levelsCompleted;
    int tier;
  } ladder[] = {{10, 0}, {15, 0}, {16, 1}, {26, 2}, {41, 3}, {55, 4}, {71, 5}, {101, 6}, {150, 6}};
  for (const auto& rung : ladder) EXPECT_EQ(levelgen::DailyTier(rung.levelsCompleted), rung.tier) << rung.levelsCompleted;
  using Count = int levelgen::Params::*;
  const Count kinds[] = {&levelgen::Params::ice,   &levelgen::Params::ropes, &levelgen::Params::glass,
                         &levelgen::Params::locks, &levelgen::Params::bombs, &levelgen::Params::keys};
  for (int tier = 0; tier < levelgen::kDailyTiers; ++tier) {
    bool anyMet = tier == 0;
    for (int day = kFirstDay; day < kFirstDay + 28; ++day) {
      const levelgen::Params p = levelgen::DailyPlan(day, tier).params;
      for (int k = 0; k < 6; ++k) {
        if (k >= tier) EXPECT_EQ(p.*kinds[k], 0) << "tier " << tier << " kind " << k << " day " << day;
        else if (p.*kinds[k] > 0) anyMet = true;
      }
    }
    EXPECT_TRUE(anyMet) << "tier " << tier << " never shows an obstacle it has met";
  }
}

}  // namespace
