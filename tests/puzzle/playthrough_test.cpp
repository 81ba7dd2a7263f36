// Shipped levels played to the win by tapping screws in a known solution order, through
// the same input path as a player's touch. The player waits for the board to settle
// between taps, as the automation's "settle" does: waiting screws of a new box's colour
// come out only once it has arrived, so a screw tapped sooner can fill the waiting row.

#include <gtest/gtest.h>


#include "PuzzleFixture.h"
#include "app/Automation.h"

namespace {

const std::filesystem::path kShipped = std::filesystem::path(TORNEL_ASSET_DIR) / "levels";

// Tap orders that solve the shipped levels, by level number. A board left hanging on one
// screw swings over what lies below it, so an order takes that last screw before the
// screws under the swing (level 8: "peak" hangs on s8, which goes before s6; level 10:
// "arm_n" loses s8 and s9 before s0 is needed).
const std::map<int, std::vector<std::string>> kSolutions = {
    {0, {"s0", "s1", "s2"}},
    {1, {"s0", "s1", "s2", "s3", "s4", "s5"}},
    {2, {"s2", "s3", "s4", "s5", "s0", "s1"}},
    {3, {"s0", "s2", "s3", "s6", "s7", "s8", "s4", "s5", "s1"}},
    {4, {"s1", "s2", "s5", "s7", "s8", "s9", "s10", "s11", "s4", "s0", "s6", "s3"}},
    {5, {"s6", "s7", "s8", "s9", "s10", "s3", "s13", "s11", "s5", "s12", "s14", "s0", "s4", "s1", "s2"}},
    {6, {"s0", "s2", "s4", "s7", "s8", "s9", "s13", "s12", "s14", "s11", "s10", "s1", "s3", "s5", "s6", "s15"}},
    {7, {"s1", "s2", "s5", "s6", "s8", "s10", "s15", "s12", "s14", "s18", "s16", "s17", "s19", "s9", "s0", "s4", "s11", "s13", "s3", "s7"}},
    {8, {"s1", "s13", "s18", "s5", "s14", "s16", "s4", "s15", "s2", "s9", "s7", "s10", "s11", "s3", "s19", "s20", "s0", "s17", "s8", "s12", "s6"}},
    {9, {"s8", "s9", "s10", "s0", "s4", "s16", "s17", "s18", "s11", "s13", "s14", "s19", "s20", "s21", "s22", "s23", "s12", "s2", "s3", "s6", "s7", "s15", "s1", "s5"}},
    {10, {"s5", "s12", "s22", "s4", "s20", "s7", "s18", "s23", "s19", "s6", "s21", "s14", "s11", "s16", "s17", "s8", "s9", "s13", "s0", "s10", "s15", "s1", "s2", "s3"}},
    {11, {"s0", "s3", "s4", "s7", "s9", "s23", "s25", "s26", "s12", "s22", "s20", "s27", "s15", "s24", "s10", "s13", "s21", "s8", "s11", "s14", "s16", "s1", "s17", "s18", "s19", "s6", "s2", "s5"}},
    {12, {"s0", "s5", "s7", "s3", "s1", "s8", "s6", "s4", "s2"}},
    // Ropes: a tap on one end takes both. On 26 the bar covers s3, so s2 waits for it.
    {25, {"s0", "s3", "s4", "s5", "s2"}},
    {26, {"s4", "s0", "s5", "s2", "s1", "s8", "s6", "s7"}},
    // Glass breaks once its last screw goes and uncovers what lay under it.
    {40, {"p0", "b0", "p1", "c0", "y0", "y1"}},
    {41, {"a0", "r1", "r2", "a1", "g1", "v0", "v1", "c0", "b1"}},
};

std::vector<int> SolvedLevels() {
  std::vector<int> levels;
  for (const auto& [level, order] : kSolutions) levels.push_back(level);
  return levels;
}

class PlaythroughTest : public PuzzleTest, public ::testing::WithParamInterface<int> {
 protected:
  // Waits until the screw may be tapped, then presses and releases on it.
  void TapWhenFree(Screw& screw) {
    ASSERT_TRUE(RunUntil([] { return IsSettled(); })) << "the board never settled";
    ASSERT_TRUE(RunUntil([&] { return !screw.IsCovered(); }, 400)) << screw.gameObject().name << " stays covered";
    Touch(screw);
    ASSERT_TRUE(RunUntil([&] { return !screw.enabled(); }, 60)) << "the tap did not lift " << screw.gameObject().name;
  }
};

TEST_P(PlaythroughTest, SolutionOrderWins) {
  const int level = GetParam();
  // Every booster has been introduced: no unlock gift stands between the player and the board.
  for (const char* flag : {"Ud", "UH", "Ham", "Bx", "Sd"}) Manager::PrefManager::SetInt(flag, 1);
  Play(kShipped, level);
  ASSERT_NE(ScrewManager::Inst(), nullptr);
  // Level 10 opens with the booster guide over the board; the player closes it first.
  if (Game().GuideScreen->activeSelf())
    ASSERT_FALSE(Automation(engine, kStep).Execute("press GuideScreen").contains("error"));
  for (const std::string& name : kSolutions.at(level)) {
    TapWhenFree(ScrewNamed(name));
    ASSERT_FALSE(Lost()) << "lost after " << name;
  }
  ASSERT_TRUE(RunUntil([&] { return Board().CompletePanel->activeSelf(); }));
  EXPECT_EQ(Manager::PrefManager::GetInt("LevelNo", -1), level + 1);
}

INSTANTIATE_TEST_SUITE_P(Shipped, PlaythroughTest, ::testing::ValuesIn(SolvedLevels()),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
