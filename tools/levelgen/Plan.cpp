#include "Plan.h"

#include <algorithm>
#include <cmath>

namespace levelgen {

namespace {

// The level index of each obstacle's tutorial.
constexpr int kRopeTutorial = 25, kGlassTutorial = 40, kLockTutorial = 54, kBombTutorial = 70, kKeyTutorial = 100;
// Ice has no tutorial: it comes in once the first levels are behind the player.
constexpr int kFirstIce = 15;
// From here on the levels pack closer, to reach 80 screws.
constexpr int kDenseFrom = 125;

// A fixed scramble of the level number, so the mix of obstacles looks chosen, not cyclic.
unsigned Mix(int level, unsigned salt) {
  unsigned h = static_cast<unsigned>(level) * 2654435761u ^ (salt * 40503u);
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return h ^ (h >> 15);
}

bool Uses(int level, unsigned salt, int percent) { return static_cast<int>(Mix(level, salt) % 100) < percent; }

// The score a level should land near, and how near.
double TargetScore(int level, bool tutorial) {
  const int step = level % 10;
  const double t = std::clamp(level / 150.0, 0.0, 1.0);
  if (step == 9) return std::min(90.0, 28 + 34 * t + step * 1.6 + 16);
  return std::min(74.0, 28 + 34 * t + step * 1.6 - (tutorial ? 12 : 0));
}

double Tolerance(int level) { return (level % 10 == 9 ? 9 : 7) + (level >= 100 ? 5 : 0); }

}  // namespace

LevelPlan PlanFor(int level, int eased) {
  LevelPlan plan;
  Params& p = plan.params;
  const int step = level % 10;  // place within its ten
  const double t = std::clamp(level / 150.0, 0.0, 1.0);
  const bool hard = step == 9;
  const bool tutorial = level == kRopeTutorial || level == kGlassTutorial || level == kLockTutorial ||
                        level == kBombTutorial || level == kKeyTutorial;
  p.hard = hard;
  // The board area holds about 80 screws readably; the generator may place a tenth fewer
  // than asked, so the late hard levels ask 89 and the others at most 86.
  p.screws = std::min(hard ? 89 : 86, static_cast<int>(std::lround(24 + 0.46 * level + step * 0.5 + (hard ? 4 : 0))));
  p.bands = level < 20 ? 2 : level < 45 ? 3 : level < 80 ? 4 : 5;
  p.colours = std::min(8, 4 + level / 30);
  p.minCapacity = level < 30 ? 3 : 2;
  p.maxCapacity = level < 30 ? 3 : 4;
  p.starShare = level < 20 ? 0.12 : 0.22;
  p.squares = 0.15 + 0.6 * t;  // squares pack more screws into the late, crowded levels
  p.openSlots = 5;
  p.dense = level >= kDenseFrom;
  p.window = 1.5 + 3.0 * t + step * 0.2 + (hard ? 2.0 : 0.0);

  // Obstacles: the tutorial level shows one kind alone and gently; later levels mix them.
  const int amount = 1 + level / 40;
  if (level >= kFirstIce && !tutorial && Uses(level, 1, 50)) p.ice = std::min(6, amount + 1);
  if (level == kLockTutorial) p.locks = 2;
  else if (level > kLockTutorial && Uses(level, 2, 40)) p.locks = std::min(4, amount);
  if (level == kBombTutorial) p.bombs = 1;
  else if (level > kBombTutorial && Uses(level, 3, 35)) p.bombs = std::min(3, amount - 1);
  // Locks punish waiting as bomb counters do: together they stay at five.
  p.locks = std::min(p.locks, 5 - p.bombs);
  if (level == kKeyTutorial) p.keys = 1;
  else if (level > kKeyTutorial && Uses(level, 4, 35)) p.keys = std::min(3, amount - 1);
  if (level == kRopeTutorial) p.ropes = 1;
  else if (level > kRopeTutorial && Uses(level, 5, 35)) p.ropes = std::min(3, amount);
  if (level == kGlassTutorial) p.glass = 2;
  else if (level > kGlassTutorial && Uses(level, 6, 30)) p.glass = std::min(4, amount);
  if (!tutorial)
    for (int* count : {&p.ice, &p.locks, &p.bombs, &p.keys, &p.ropes, &p.glass}) *count = std::max(0, *count - eased);
  // Countdowns on some middle-of-the-ten levels, never on a tutorial or a hard level.
  plan.timed = level >= 15 && step == 5 && !tutorial;

  plan.targetScore = TargetScore(level, tutorial);
  plan.tolerance = Tolerance(level);
  const int hardOfTen = level - step + 9;
  if (!hard) plan.ceiling = TargetScore(hardOfTen, false) - Tolerance(hardOfTen) - 2;
  return plan;
}

}  // namespace levelgen
