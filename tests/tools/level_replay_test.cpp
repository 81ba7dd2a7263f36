// Every shipped level is won in the game: its kept taps are replayed through the game
// program's `--stdin` automation to the win screen. One test per ten levels, so that the
// groups run side by side; and the level set is whole: every level 0-150 has its file and
// its taps, and the taps win over the solver's rules too.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "Challenge.h"
#include "Replay.h"
#include "Solutions.h"
#include "puzzle/LevelLoader.h"
#include "scenes/GameplayScene.h"

namespace {

constexpr int kLastLevel = 150;
constexpr int kGroup = 10;

const solver::Solutions& Kept() {
  static const solver::Solutions kept = [] {
    solver::Solutions s;
    std::string why;
    EXPECT_TRUE(solver::ReadSolutions(ShippedLevelFolder() / solver::kSolutionsFileName, s, why)) << why;
    return s;
  }();
  return kept;
}

TEST(ShippedLevelsTest, EveryLevelHasItsFileAndWinningTaps) {
  for (int n = 0; n <= kLastLevel; ++n) {
    SCOPED_TRACE(fmt::format("level {}", n));
    const LevelResult file = LoadLevelFile(LevelFilePath(ShippedLevelFolder(), n));
    ASSERT_TRUE(file.ok()) << file.error();
    const auto taps = Kept().find(n);
    ASSERT_NE(taps, Kept().end());
    std::string why;
    EXPECT_TRUE(solver::TapsWinOverTheRules(*file.level(), taps->second, why)) << why;
  }
}

class LevelReplayTest : public ::testing::TestWithParam<int> {};

TEST_P(LevelReplayTest, KeptTapsWinInTheGame) {
  const int first = GetParam() * kGroup;
  for (int n = first; n < first + kGroup && n <= kLastLevel; ++n) {
    SCOPED_TRACE(fmt::format("level {}", n));
    const LevelResult file = LoadLevelFile(LevelFilePath(ShippedLevelFolder(), n));
    const auto taps = Kept().find(n);
    if (!file.ok() || taps == Kept().end()) {
      ADD_FAILURE() << "level " << n << " has no file or no taps";
      continue;
    }
    const solver::ReplayResult played = solver::ReplayInGame(TORNEL_GAME_PROGRAM, {n, {}}, *file.level(), taps->second);
    EXPECT_TRUE(played.won) << played.why;
    EXPECT_EQ(played.taps, static_cast<int>(taps->second.size()));
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelReplayTest, ::testing::Range(0, kLastLevel / kGroup + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return fmt::format("From{:03}", info.param * kGroup);
                         });

}  // namespace
