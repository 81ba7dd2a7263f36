// Every shipped level is won in the game: its kept taps are replayed through the game
// program's `--stdin` automation to the win screen. One test per five levels, so that the
// groups run side by side and none holds the run up; and the level set is whole: every
// level 0-150 has its file and its taps, and the taps win over the solver's rules too.
// Careless taps on every level leave it at rest after each one.

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Challenge.h"
#include "Replay.h"
#include "Solutions.h"
#include "puzzle/LevelLoader.h"
#include "scenes/GameplayScene.h"

namespace {

constexpr int kLastLevel = 150;
constexpr int kGroup = 5;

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

// A careless player taps the first screw a finger can take, again and again, until the level
// is won or lost: after every tap the level comes to rest. Challenge levels are left out: a
// screw pulled out there stays up until a hole is tapped.
TEST_P(LevelReplayTest, CarelessTapsComeToRest) {
  constexpr int kTaps = 16;
  const int first = GetParam() * kGroup;
  for (int n = first; n < first + kGroup && n <= kLastLevel; ++n) {
    SCOPED_TRACE(fmt::format("level {}", n));
    solver::GameProcess game(TORNEL_GAME_PROGRAM, {"--headless", "--stdin", "--step", "0.02", "--log-level", "error",
                                                   "--level", std::to_string(n)});
    const auto send = [&game](const std::string& line) {
      const nlohmann::json answer = nlohmann::json::parse(game.Send(line), nullptr, false);
      EXPECT_FALSE(answer.is_discarded() || answer.contains("error")) << line << ": " << answer.dump();
      return answer;
    };
    for (const char* gift : {"Ud", "UH", "Ham", "Bx", "Sd"}) send(std::string("set-pref ") + gift + " int 1");
    send("set-pref LevelNo int " + std::to_string(n));
    send("reload");
    send("wait 2.5");
    for (int tap = 0; tap < kTaps; ++tap) {
      const nlohmann::json state = send("dump");
      if (state.value("challenge", false) || !state["popups"].empty()) break;
      std::string takeable;
      for (const nlohmann::json& s : state["screws"])
        if (s["where"] == "board" && s["enabled"] == true && s["covered"] == false && s["ice"] == false &&
            s["locked"] == false && s.value("reachable", true)) {
          takeable = s["name"];
          break;
        }
      if (takeable.empty()) break;
      send("tap-screw " + takeable);
      ASSERT_TRUE(send("settle").value("settled", false)) << "after tapping " << takeable << ": " << send("dump").dump();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelReplayTest, ::testing::Range(0, kLastLevel / kGroup + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return fmt::format("From{:03}", info.param * kGroup);
                         });

}  // namespace
