// Where a lifted screw goes: the current box when it has a fitting free slot, else the
// waiting row in index order; taking the last open waiting slot loses the level.

#include <gtest/gtest.h>

#include "PlankLevel.h"
#include "PuzzleFixture.h"

namespace {

struct RoutingCase {
  const char* name;
  std::vector<PlankBox> boxes;
  std::vector<PlankScrew> screws;
  int waitingOpen;
  std::vector<std::string> routed;  // screws routed in this order
  std::string expected;             // where the last one went: "box:K" or "wait:K"
  bool lost;                        // the out-of-space popup after the last routing
};

class RoutingTest : public PuzzleTest, public ::testing::WithParamInterface<RoutingCase> {
 protected:
  // "box:K" / "wait:K" for the slot reserved for `screw`, "" when none is.
  std::string PlaceOf(Screw& screw) {
    ScrewManager& m = Board();
    for (std::size_t k = 0; k < m.Level[0].tiles[0].Tiles.size(); ++k)
      if (m.Level[0].tiles[0].Tiles[k].TileToPlace == &screw.gameObject()) return "box:" + std::to_string(k);
    for (std::size_t k = 0; k < m.ExtraSlots.size(); ++k)
      if (m.ExtraSlots[k].TileToPlace == &screw.gameObject()) return "wait:" + std::to_string(k);
    return "";
  }
};

TEST_P(RoutingTest, ReservesTheSlotTheRulesPick) {
  const RoutingCase& c = GetParam();
  PlayLevelText(PlankLevel(c.boxes, c.screws, c.waitingOpen));
  ASSERT_NE(ScrewManager::Inst(), nullptr);
  for (std::size_t i = 0; i < c.routed.size(); ++i) {
    EXPECT_FALSE(Lost()) << "lost before " << c.routed[i];
    Board().OnScrewClick(ScrewNamed(c.routed[i]));
  }
  Screw& last = ScrewNamed(c.routed.back());
  EXPECT_EQ(PlaceOf(last), c.expected);
  EXPECT_FALSE(last.enabled()) << "a routed screw counts as sent";
  EXPECT_EQ(Lost(), c.lost);
}

const PlankScrew R{"Red"}, RStar{"Red", true}, B{"Blue"}, G{"Green"};

INSTANTIATE_TEST_SUITE_P(
    Cases, RoutingTest,
    ::testing::Values(
        RoutingCase{"StarScrewTakesTheStarSlot", {{"Red", 3, {1}}}, {R, R, RStar}, 5, {"s2"}, "box:1", false},
        RoutingCase{"PlainScrewPassesTheStarSlot", {{"Red", 3, {0}}}, {R, R, RStar}, 5, {"s0"}, "box:1", false},
        RoutingCase{"StarScrewWithoutStarSlotWaits",
                    {{"Red", 2}, {"Red", 2, {0}}}, {R, R, R, RStar}, 5, {"s3"}, "wait:0", false},
        RoutingCase{"OtherColourWaits", {{"Red", 2}, {"Blue", 2}}, {R, R, B, B}, 5, {"s2"}, "wait:0", false},
        RoutingCase{"FullCurrentBoxSendsToTheRowThoughTheNextBoxHasTheColour",
                    {{"Red", 2}, {"Red", 2}}, {R, R, R, R}, 5, {"s0", "s1", "s2"}, "wait:0", false},
        RoutingCase{"WaitingRowFillsInIndexOrder",
                    {{"Red", 2}, {"Blue", 2}, {"Green", 2}}, {R, R, B, B, G, G}, 5, {"s2", "s4", "s3"}, "wait:2",
                    false},
        RoutingCase{"LastOpenWaitingSlotLosesEvenIfTheNextBoxWouldTakeIt",
                    {{"Red", 2}, {"Blue", 2}}, {R, R, B, B}, 2, {"s2", "s3"}, "wait:1", true},
        RoutingCase{"ScrewIntoTheBoxNeverLoses", {{"Red", 2}, {"Blue", 2}}, {R, R, B, B}, 1, {"s0", "s1"}, "box:1",
                    false}),
    [](const ::testing::TestParamInfo<RoutingCase>& info) { return std::string(info.param.name); });

}  // namespace
