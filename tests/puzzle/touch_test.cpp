// A touch lifts a screw only when no board drawn above it covers it; a covered screw stays
// on its board, and comes free once the covering board has fallen away. Either way the
// touch shows: a covered screw's head shakes, a lifted one's head rises.

#include <gtest/gtest.h>

#include "PuzzleFixture.h"
#include "platform/input/Input.h"

namespace {

// A plank pinned by s0, s1, s2 under a crossbar pinned by s3 and s4 that lies over s1.
constexpr const char* kCrossbarLevel = R"({
  "boxes": [ { "screwColor": "Red", "capacity": 3, "starSlots": [2] }, { "screwColor": "Sb", "capacity": 2 } ],
  "boards": [
    { "name": "plank", "sortingOrder": 1, "position": [0, -1],
      "outline": [[-2.5, -0.7], [2.5, -0.7], [2.5, 0.7], [-2.5, 0.7]] },
    { "name": "crossbar", "sortingOrder": 6, "position": [0.5, 0.8], "rotation": 90,
      "outline": [[-2, -0.65], [2, -0.65], [2, 0.65], [-2, 0.65]], "holes": [[1.4, 0], [0.5, 0], [-0.4, 0]] }
  ],
  "screws": [
    { "name": "s0", "screwColor": "Red", "board": "plank", "position": [-1.8, -1] },
    { "name": "s1", "screwColor": "Sb", "board": "plank", "position": [0.5, -1] },
    { "name": "s2", "screwColor": "Red", "board": "plank", "position": [1.8, -1] },
    { "name": "s3", "screwColor": "Red", "board": "crossbar", "position": [0.5, 2.2], "IsStar": true },
    { "name": "s4", "screwColor": "Sb", "board": "crossbar", "position": [0.5, 0.4] }
  ]
})";

class TouchTest : public PuzzleTest {
 protected:
  void SetUp() override { PlayLevelText(kCrossbarLevel); }

  void Touch(Screw& screw) {
    PuzzleTest::Touch(screw);
    Frames(29);  // longer than the lift
  }
};

TEST_F(TouchTest, CoveredScrewStaysUntilItsCoverFalls) {
  Screw& s1 = ScrewNamed("s1");
  Touch(s1);
  EXPECT_TRUE(s1.enabled());
  EXPECT_EQ(s1.transform().parent(), &Board().levelInstance->transform()) << "still on the board";

  Touch(ScrewNamed("s3"));
  Touch(ScrewNamed("s4"));
  EXPECT_FALSE(ScrewNamed("s3").enabled());
  EXPECT_FALSE(ScrewNamed("s4").enabled());
  ASSERT_TRUE(RunUntil([&] { return !s1.IsCovered(); }, 200)) << "the crossbar falls once both screws are out";
  Touch(s1);
  EXPECT_FALSE(s1.enabled());
}

TEST_F(TouchTest, ACoveredScrewShakesItsHeadAndALiftedOneRises) {
  const auto head = [&](const char* name) -> engine::Transform& { return *ScrewNamed(name).transform().GetChild(0); };
  PuzzleTest::Touch(ScrewNamed("s1"));  // under the crossbar
  float furthest = 0.0f;
  for (int i = 0; i < 10; ++i) {
    furthest = std::max(furthest, std::abs(head("s1").localPosition().x));
    Frames(1);
  }
  EXPECT_GT(furthest, 0.1f) << "it shakes";
  Frames(20);
  EXPECT_NEAR(glm::length(head("s1").localPosition()), 0.0f, 1e-4f) << "and settles where it was";
  EXPECT_TRUE(ScrewNamed("s1").enabled());

  engine::Input::Find()->PressAtWorld(ScrewNamed("s3").transform().position());
  engine::Input::Find()->Release();
  Frames(12);  // most of the lift
  EXPECT_GT(head("s3").localPosition().y, 0.5f) << "the head stands higher";
  EXPECT_GT(head("s3").localScale().x, 1.05f) << "and nearer";
}

}  // namespace
