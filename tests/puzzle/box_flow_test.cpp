// A full box closes with its lid once a flight lands, leaves after a second, and the next
// box moves up and pulls the waiting screws of its colour out of the row.

#include <gtest/gtest.h>

#include "PlankLevel.h"
#include "PuzzleFixture.h"
#include "platform/Animator.h"

namespace {

// Follows a box from its first screw to its departure on a level of three boxes with two slots
// each. Tap() returns once a screw has been given a destination, which is before it lands, so the
// tests can look at the board while screws are still flying. Each later stage is awaited with a
// frame limit, in the order the board goes through them: lid, next box, arrival, departure.
class BoxFlowTest : public PuzzleTest {
 protected:
  void SetUp() override {
    PlayLevelText(PlankLevel({{"Red", 2}, {"Blue", 2}, {"Green", 2}},
                             {{"Red"}, {"Red"}, {"Blue"}, {"Blue"}, {"Green"}, {"Green"}}));
    ASSERT_NE(ScrewManager::Inst(), nullptr);
    // PickSlot is pointed at the next box later on, so the first one is remembered here to follow
    // it out.
    firstBox = Board().PickSlot;
  }

  // Lifts a screw as a tap does, then runs until its lift has ended.
  void Tap(const std::string& name) {
    Screw& s = ScrewNamed(name);
    s.PlayScrew();
    // The screw component switches itself off when its lift ends, and the destination is known by
    // then.
    ASSERT_TRUE(RunUntil([&] { return !s.enabled(); })) << name << " was never routed";
  }

  bool Near(const engine::Ref<engine::GameObject>& a, const engine::Ref<engine::GameObject>& b) {
    // An empty reference counts as not near, so this can be polled while boxes are being swapped.
    return a && b && glm::distance(a->transform().position(), b->transform().position()) < 1e-3f;
  }

  engine::Ref<engine::GameObject> firstBox;
};

TEST_F(BoxFlowTest, FullBoxClosesLeavesAndTheNextArrives) {
  Tap("s0");
  Tap("s1");
  EXPECT_EQ(Board().CurrentTileIndex, 0) << "the box closes only once a flight has landed";
  ASSERT_TRUE(RunUntil([&] { return Board().CurrentTileIndex == 1; }, 60));
  EXPECT_TRUE(Board().Level[0].tiles[0].Cap->activeSelf()) << "the lid drops";
  // Both screws are counted when the box closes, even though s1 may still be in flight.
  EXPECT_EQ(Board().levelScrew, 2);
  EXPECT_EQ(ScrewNamed("s0").transform().parent(), &BoxSlot(0, 0).Tile->transform());
  EXPECT_TRUE(RunUntil([&] { return ScrewNamed("s1").transform().parent() == &BoxSlot(0, 1).Tile->transform(); }))
      << "the screw still flying lands in the closing box";

  ASSERT_TRUE(RunUntil([&] { return Board().PickSlot != firstBox; }, 100)) << "the next box comes after a second";
  // PickSlot changes before the new box has finished moving, so its arrival is awaited separately.
  ASSERT_TRUE(RunUntil([&] { return Near(Board().PickSlot, Board().PickUpSlotPoint); }, 20));
  ASSERT_TRUE(RunUntil([&] { return Near(firstBox, Board().DoneArea); }, 40));
  EXPECT_EQ(ScrewNamed("s1").transform().parent(), &BoxSlot(0, 1).Tile->transform()) << "it left with its box";
  EXPECT_TRUE(Near(Board().WaitingSlots, Board().WaitingArea)) << "the third box waits beside";
  EXPECT_TRUE(BoxSlot(1, 0).Tile) << "the new current box is wired";
}

TEST_F(BoxFlowTest, ArrivingBoxPullsWaitingScrewsOfItsColour) {
  Tap("s2");  // blue, waits
  Tap("s4");  // green, waits
  // Red is being served, so the other colours fill the row in tap order: s2 takes place 0 and s4
  // place 1.
  ASSERT_EQ(Board().ExtraSlots[0].TileToPlace, &ScrewNamed("s2").gameObject());
  Tap("s0");
  Tap("s1");
  // The slot is reserved first through TileToPlace; the screw becomes a child of the slot only
  // when it lands.
  ASSERT_TRUE(RunUntil([&] { return BoxSlot(1, 0).TileToPlace == &ScrewNamed("s2").gameObject(); }, 200));
  EXPECT_TRUE(Board().ExtraSlots[0].free());
  EXPECT_EQ(Board().ExtraSlots[1].TileToPlace, &ScrewNamed("s4").gameObject()) << "green stays waiting";
  ASSERT_TRUE(RunUntil([&] { return ScrewNamed("s2").transform().parent() == &BoxSlot(1, 0).Tile->transform(); }));
}

TEST_F(BoxFlowTest, LastBoxWinsAndStoresTheNextLevel) {
  for (const char* name : {"s0", "s1", "s2", "s3", "s4", "s5"}) {
    // Between two boxes there may be no current box or its slots may not be wired yet, and a tap
    // then would not reach the box meant for it.
    ASSERT_TRUE(RunUntil([&] { return Board().CurrentBox() && Board().CurrentBox()->Tiles[0].Tile; }));
    Tap(name);
  }
  ASSERT_TRUE(RunUntil([&] { return Board().CompletePanel->activeSelf(); }));
  // The default of -1 makes a missing entry fail instead of passing for a stored level.
  EXPECT_EQ(Manager::PrefManager::GetInt("LevelNo", -1), 1);
  EXPECT_EQ(Board().levelScrew, 6);
  EXPECT_FALSE(Lost());
}

}  // namespace
