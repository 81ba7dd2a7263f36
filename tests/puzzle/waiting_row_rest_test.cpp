// Waiting screws go back up only into a box that can take them: a star screw whose box has
// no free star slot, or one more screw of a colour than its box has room for, stays in the
// waiting row instead of going up and coming back for ever. After every tap the level comes
// to rest, and the taps win it.

#include <gtest/gtest.h>

#include <ostream>

#include "PlankLevel.h"
#include "PuzzleFixture.h"
#include "app/Automation.h"

namespace {

struct RestCase {
  const char* name;
  std::vector<PlankBox> boxes;
  std::vector<PlankScrew> screws;
  std::vector<std::string> taps;
  std::vector<std::string> waitingAtTheEnd;  // checked after the tap given below
  std::size_t checkAfter;                    // index into `taps`
};

void PrintTo(const RestCase& c, std::ostream* out) { *out << c.name; }

class WaitingRowRestTest : public PuzzleTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(WaitingRowRestTest, EveryTapComesToRestAndTheLevelIsWon) {
  const RestCase& c = GetParam();
  PlayLevelText(PlankLevel(c.boxes, c.screws));
  for (std::size_t i = 0; i < c.taps.size(); ++i) {
    SCOPED_TRACE("after tapping " + c.taps[i]);
    Touch(ScrewNamed(c.taps[i]));
    ASSERT_TRUE(RunUntil([] { return IsSettled(); }, 600)) << "the level never comes to rest";
    if (i != c.checkAfter) continue;
    for (const std::string& name : c.waitingAtTheEnd)
      EXPECT_EQ(ScrewManager::WhereIs(&Board(), ScrewNamed(name)), ScrewWhere::Waiting) << name;
  }
  EXPECT_TRUE(RunUntil([&] { return Board().CompletePanel->activeSelf(); }, 600)) << "the taps do not win";
}

const PlankScrew R{"Red"}, RStar{"Red", true}, B{"Blue"};

INSTANTIATE_TEST_SUITE_P(
    Cases, WaitingRowRestTest,
    ::testing::Values(
        // The red box after the blue one has no star slot; the star screw waits for the last box.
        RestCase{"StarScrewWaitsForAStarSlot",
                 {{"Blue", 2}, {"Red", 2}, {"Red", 2, {0}}},
                 {B, B, RStar, R, R, R},
                 {"s2", "s0", "s1", "s3", "s4", "s5"},
                 {"s2"},
                 2},
        // Three red screws wait; the red box that comes has room for two, and a blue box follows it.
        RestCase{"OneScrewMoreThanTheBoxTakesWaits",
                 {{"Blue", 2}, {"Red", 2}, {"Blue", 2}, {"Red", 2}},
                 {B, B, R, R, R, B, B, R},
                 {"s2", "s3", "s4", "s0", "s1", "s5", "s6", "s7"},
                 {"s4"},
                 4}),
    [](const ::testing::TestParamInfo<RestCase>& info) { return std::string(info.param.name); });

}  // namespace
