// The generator: the same parameters and seed give the same file; what it makes passes
// the game's level check; the plan introduces each obstacle at its tutorial level.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Generator.h"
#include "Plan.h"
#include "puzzle/LevelLoader.h"
#include "puzzle/LevelWriter.h"

namespace {

// Checks generated levels from two sides: Generate with a fixed seed, and PlanFor, which chooses
// the parameters for a level number. The generator tests start from the mixed parameters made here
// and go through FirstMade, because a seed may give no level. The plan tests need no generation
// and walk the level numbers up to 150.
levelgen::Params Medium() {
  levelgen::Params p;
  p.screws = 40;
  p.bands = 3;
  p.colours = 5;
  p.ice = 2;
  p.locks = 1;
  p.bombs = 1;
  p.keys = 1;
  p.starShare = 0.3;
  return p;
}

// The first seed from `from` whose plates fit.
std::pair<std::uint64_t, LevelData> FirstMade(const levelgen::Params& p, std::uint64_t from) {
  for (std::uint64_t seed = from; seed < from + 50; ++seed)
    if (auto level = levelgen::Generate(p, seed)) return {seed, *level};
  ADD_FAILURE() << "no seed from " << from << " fits";
  return {0, {}};
}

TEST(LevelgenTest, SameSeedSameFileAndTheLoaderTakesIt) {
  const auto [seed, level] = FirstMade(Medium(), 1);
  const std::string text = WriteLevel(level);
  // Dereferenced without a check, since FirstMade has just had a level from this seed with the
  // same parameters.
  EXPECT_EQ(WriteLevel(*levelgen::Generate(Medium(), seed)), text);
  const LevelResult read = ParseLevel(text, "generated");
  ASSERT_TRUE(read.ok()) << read.error();
  // The generator may place somewhat fewer than the 40 screws asked for, but not under 36.
  EXPECT_GE(read.level()->screws.size(), 36u);
  const auto [other, otherLevel] = FirstMade(Medium(), seed + 1);
  EXPECT_NE(WriteLevel(otherLevel), text);
}

TEST(LevelgenTest, EachObstacleStartsAtItsTutorialLevel) {
  const struct {
    const char* what;
    int tutorial;
    int levelgen::Params::*count;
  } obstacles[] = {
      {"ropes", 25, &levelgen::Params::ropes},
      {"glass", 40, &levelgen::Params::glass},
      {"locks", 54, &levelgen::Params::locks},
      {"bombs", 70, &levelgen::Params::bombs},
      {"keys", 100, &levelgen::Params::keys},
  };
  for (const auto& o : obstacles) {
    SCOPED_TRACE(o.what);
    for (int n = 0; n < o.tutorial; ++n) EXPECT_EQ(levelgen::PlanFor(n).params.*o.count, 0) << n;
    EXPECT_GT(levelgen::PlanFor(o.tutorial).params.*o.count, 0);
    int later = 0;
    for (int n = o.tutorial + 1; n <= 150; ++n) later += levelgen::PlanFor(n).params.*o.count > 0;
    // After its tutorial an obstacle must show up on more than a fifth of the levels left: for
    // ropes, on more than (150 - 25) / 5 = 25 of the 125.
    EXPECT_GT(later, (150 - o.tutorial) / 5);
  }
}

TEST(LevelgenTest, AnEasedPlanHasOneFewerOfEachObstacleButATutorialKeepsItsOwn) {
  const std::vector<int levelgen::Params::*> counts = {&levelgen::Params::ice,  &levelgen::Params::locks,
                                                       &levelgen::Params::bombs, &levelgen::Params::keys,
                                                       &levelgen::Params::ropes, &levelgen::Params::glass};
  for (int n = 13; n <= 150; ++n) {
    const bool tutorial = n == 25 || n == 40 || n == 54 || n == 70 || n == 100;
    for (const auto count : counts) {
      const int full = levelgen::PlanFor(n).params.*count;
      // An obstacle the plan lacks stays at 0 when eased, and does not go to -1.
      EXPECT_EQ(levelgen::PlanFor(n, 1).params.*count, tutorial ? full : std::max(0, full - 1)) << n;
    }
  }
}

TEST(LevelgenTest, HardLevelsPeakEveryTen) {
  for (int n = 13; n <= 150; ++n) {
    const levelgen::LevelPlan plan = levelgen::PlanFor(n);
    EXPECT_EQ(plan.params.hard, n % 10 == 9) << n;
    if (n % 10 == 9) EXPECT_GT(plan.targetScore, levelgen::PlanFor(n - 1).targetScore + 5) << n;
    // No other level of the ten may score as high as its hard level can.
    const levelgen::LevelPlan hard = levelgen::PlanFor(n - n % 10 + 9);
    // A level's highest score is its target plus the tolerance, cut off at its ceiling. Level 24
    // is held against the lowest score of level 29, and level 150 against that of 159, which lies
    // past the last level.
    if (n % 10 != 9) EXPECT_LT(std::min(plan.ceiling, plan.targetScore + plan.tolerance), hard.targetScore - hard.tolerance) << n;
    EXPECT_LT(plan.targetScore - plan.tolerance, std::min(plan.ceiling, plan.targetScore + plan.tolerance)) << n;
  }
}

}  // namespace
