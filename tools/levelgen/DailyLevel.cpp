#include "DailyLevel.h"

#include <algorithm>
#include <array>
#include <optional>

#include "Generator.h"
#include "Puzzle.h"
#include "Solver.h"
#include "puzzle/LevelLoader.h"
#include "puzzle/LevelWriter.h"

namespace levelgen {

namespace {

// Completed levels from which each tier begins: the level after each obstacle's first.
constexpr std::array<int, kDailyTiers> kTierFrom = {0, 16, 26, 41, 55, 71, 101};
// The ten of the level plan each tier borrows its sizes from.
constexpr std::array<int, kDailyTiers> kTierTen = {10, 20, 30, 40, 60, 80, 100};
// The place within that ten, Monday first: Sunday is the ten's hard level.
constexpr std::array<int, 7> kWeekStep = {0, 1, 2, 3, 4, 6, 9};
// A level of the day is played once, between levels: no larger than a middle level.
constexpr int kMostScrews = 60;
// Seeds tried on each plan before its obstacles are eased by one more.
constexpr int kAttemptsPerEasing = 8;
// The solver's bound per attempt: enough for the largest plan's levels.
constexpr std::int64_t kProofStates = 200000;

std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// Only what the tier has met: each count of a kind beyond it is cleared.
void KeepMet(Params& p, int tier) {
  int* kinds[] = {&p.ice, &p.ropes, &p.glass, &p.locks, &p.bombs, &p.keys};
  for (int k = tier; k < kDailyTiers - 1; ++k) *kinds[k] = 0;
}

std::optional<DailyLevel> Attempt(const Params& params, int day, int tier, int attempt) {
  const std::optional<LevelData> made = Generate(params, DailySeed(day, tier, attempt));
  if (!made) return std::nullopt;
  DailyLevel out{day, tier, attempt, {}, WriteLevel(*made), {}};
  const LevelResult read = ParseLevel(out.file, "daily");
  if (!read.ok()) return std::nullopt;
  out.level = *read.level();
  solver::Puzzle puzzle;
  std::string why;
  if (!solver::Puzzle::FromLevel(out.level, puzzle, why)) return std::nullopt;
  const solver::SearchResult proof = solver::Search(puzzle, puzzle.openSlots, {kProofStates});
  if (!proof.win) return std::nullopt;
  for (int s : *proof.win) out.solution.push_back(puzzle.screws[s].name);
  return out;
}

}  // namespace

int DailyTier(int levelsCompleted) {
  int tier = 0;
  while (tier + 1 < kDailyTiers && levelsCompleted >= kTierFrom[tier + 1]) ++tier;
  return tier;
}

int Weekday(int day) { return ((day % 7) + 7 + 3) % 7; }

LevelPlan DailyPlan(int day, int tier) {
  tier = std::clamp(tier, 0, kDailyTiers - 1);
  LevelPlan plan = PlanFor(kTierTen[tier] + kWeekStep[Weekday(day)]);
  KeepMet(plan.params, tier);
  plan.params.screws = std::min(plan.params.screws, kMostScrews);
  plan.params.timer.reset();
  plan.timed = false;
  return plan;
}

std::uint64_t DailySeed(int day, int tier, int attempt) {
  return Mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(day)) << 8 | static_cast<std::uint64_t>(tier)) ^
             Mix(static_cast<std::uint64_t>(attempt)));
}

DailyLevel MakeDailyLevel(int day, int tier) {
  tier = std::clamp(tier, 0, kDailyTiers - 1);
  const Params planned = DailyPlan(day, tier).params;
  for (int attempt = 0;; ++attempt) {
    Params params = planned;
    const int eased = attempt / kAttemptsPerEasing;
    for (int* count : {&params.ice, &params.locks, &params.bombs, &params.keys, &params.ropes, &params.glass})
      *count = std::max(0, *count - eased);
    // Past every easing of the obstacles, the level grows smaller until a seed fits.
    const int shrink = std::max(0, eased - 6);
    params.screws = std::max(12, params.screws - 4 * shrink);
    params.window = std::max(0.5, params.window - 0.5 * shrink);
    if (std::optional<DailyLevel> level = Attempt(params, day, tier, attempt)) return std::move(*level);
  }
}

}  // namespace levelgen
