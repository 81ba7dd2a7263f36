// Ropes in play: a touch on either end lifts both ends, or neither when the other end
// cannot go; the rope lets go and is gone 3 s later; undo puts both screws back, the rope
// stays gone.

#include <gtest/gtest.h>

#include <string>

#include "PuzzleFixture.h"
#include "app/StateDump.h"
#include "audio/SoundManager.h"
#include "platform/assets/AssetLoader.h"
#include "platform/LineRenderer.h"
#include "platform/audio/AudioSystem.h"
#include "puzzle/Level_Controller.h"
#include "puzzle/RopePhysics.h"

namespace {

// a and b share a rope; "lid" (pinned by t0) lies over b unless `lidOverB` is false.
// b carries whatever `bExtra` adds.
std::string RopeLevel(bool lidOverB, const std::string& bExtra = "") {
  // The text is spliced in three places. The lid and its screw t0 move together, so t0 pins the
  // lid in both layouts. Over b at (2, 0) the lid spans x 1.2 to 2.8 and y -0.6 to 0.6; at (0,
  // -2.2) it spans x -0.8 to 0.8 and y -2.8 to -1.6, clear of both rope ends. The rope is written
  // on both screws, each naming the other. `bExtra` lands right after b's last field, so it must
  // be empty or begin with a comma.
  return R"({
  "boxes": [ { "screwColor": "Red", "capacity": 3 }, { "screwColor": "Blue", "capacity": 3 } ],
  "boards": [
    { "name": "base", "sortingOrder": 1, "outline": [[-4, -3], [4, -3], [4, 3], [-4, 3]] },
    { "name": "lid", "sortingOrder": 6, "position": [)" +
         std::string(lidOverB ? "2, 0" : "0, -2.2") + R"(], "outline": [[-0.8, -0.6], [0.8, -0.6], [0.8, 0.6], [-0.8, 0.6]] }
  ],
  "screws": [
    { "name": "t0", "screwColor": "Blue", "board": "lid", "position": [)" +
         std::string(lidOverB ? "2, 0.3" : "0, -2.2") + R"(] },
    { "name": "a", "screwColor": "Red", "board": "base", "position": [-2, 0], "rope": "b" },
    { "name": "b", "screwColor": "Blue", "board": "base", "position": [2, 0], "rope": "a")" +
         bExtra + R"( },
    { "name": "r1", "screwColor": "Red", "board": "base", "position": [-3, 2] },
    { "name": "r2", "screwColor": "Red", "board": "base", "position": [3, 2] },
    { "name": "u1", "screwColor": "Blue", "board": "base", "position": [-3, -2.5] }
  ]
})";
}

// Adds asset loading and audio to the puzzle fixture, because these tests count the rope's sound
// as an object in the scene.
class RopePlayTest : public PuzzleTest {
 protected:
  RopePlayTest() {
    engine.AddModule(std::make_unique<engine::AssetLoader>(engine.clock(), engine::AssetLoader::DefaultRoots()));
    engine.AddModule(std::make_unique<engine::AudioSystem>(engine.clock(), true));
  }
  void Start(const std::string& level) {
    PlayLevelText(level);
    Frames(2);  // the sound definitions load
  }
  // Searches the scene on each call, so a test that dereferences the result needs the rope to be
  // still there.
  RopePhysics* Rope() { return engine::FindObjectOfType<RopePhysics>(); }
  static int RopeSounds() {
    const engine::Transform& sounds = SoundManager::Inst()->transform();
    int n = 0;
    // The comparison yields 1 or 0, so this counts the direct children with exactly that name that
    // exist at the moment of the call.
    for (int i = 0; i < sounds.childCount(); ++i) n += sounds.GetChild(i)->gameObject().name == "sound_Rope";
    return n;
  }
};

TEST_F(RopePlayTest, EitherEndLiftsBothPlaysRopeOnceAndTheRopeGoesThreeSecondsLater) {
  for (const char* touched : {"a", "b"}) {
    SCOPED_TRACE(touched);
    Start(RopeLevel(false));
    ASSERT_NE(Rope(), nullptr);
    // Taken before the touch, since this handle turns false once the object is destroyed and so
    // can show the removal later.
    engine::Ref<engine::GameObject> rope(&Rope()->gameObject());
    EXPECT_TRUE(ScrewNamed("a").isRopeConnected);
    EXPECT_EQ(DumpState()["ropes"], nlohmann::ordered_json::parse(R"([{"a":"a","b":"b","released":false}])"));
    Touch(ScrewNamed(touched));
    EXPECT_TRUE(RunUntil([&] { return !ScrewNamed("a").enabled() && !ScrewNamed("b").enabled(); }, 30))
        << "both ends are lifted and routed";
    // The second round expects 1 as well, so no sound object of the first round may survive into
    // it.
    EXPECT_EQ(RopeSounds(), 1);
    EXPECT_TRUE(Rope()->released());
    EXPECT_EQ(DumpState()["ropes"][0]["released"], true);
    // The touch and the wait above have already used part of the countdown. With N frames in the
    // full delay, the rope is checked N - 20 and then N - 10 frames after that wait, so both
    // checks hold only while lifting and routing take roughly 10 to 20 frames. A change to the
    // lift time shifts this window.
    Frames(static_cast<int>(RopePhysics::kRemoveAfterSeconds / kStep) - 20);
    EXPECT_TRUE(rope);
    Frames(10);
    EXPECT_FALSE(rope) << "removed 3 s after the touch";
    EXPECT_TRUE(DumpState()["ropes"].empty());
  }
}

TEST_F(RopePlayTest, AnEndThatCannotGoKeepsBothAndTheTouchIsNoMove) {
  struct Case {
    const char* what;
    bool lidOverB;
    const char* bExtra;
  };
  // In all three cases only b is blocked and a is free, so a stays put only if the touch also
  // checks the far end.
  for (const Case& c : {Case{"covered", true, ""}, Case{"frozen", false, R"(, "Isice": true, "iceLayers": 2)"},
                        Case{"locked", false, R"(, "Islock": true)"}}) {
    SCOPED_TRACE(c.what);
    Start(RopeLevel(c.lidOverB, c.bExtra));
    Touch(ScrewNamed("a"));
    Frames(30);
    EXPECT_TRUE(ScrewNamed("a").enabled()) << "the touched end stays";
    EXPECT_TRUE(ScrewNamed("b").enabled());
    EXPECT_FALSE(Rope()->released());
    // Undo restores from this data, so a refused touch must leave nothing in it.
    EXPECT_TRUE(Level_Controller::Inst()->lastData.empty()) << "no move was made";
    EXPECT_EQ(RopeSounds(), 0);
  }
}

TEST_F(RopePlayTest, UndoAfterARopeTouchPutsBothEndsBackWithoutTheRope) {
  Start(RopeLevel(false));
  // Copied by value before the touch, because the screws' own transforms move with them.
  const glm::vec3 a = ScrewNamed("a").transform().position();
  const glm::vec3 b = ScrewNamed("b").transform().position();
  Touch(ScrewNamed("a"));
  // Waiting until the board is no longer busy makes undo start from landed screws, not from ones
  // in flight.
  ASSERT_TRUE(RunUntil([&] { return !ScrewNamed("b").enabled() && !ScrewManager::Inst()->busy(); }));
  Level_Controller::Inst()->UndoLastAction();
  ASSERT_TRUE(RunUntil([&] { return ScrewNamed("a").enabled() && ScrewNamed("b").enabled(); }));
  EXPECT_NEAR(glm::distance(ScrewNamed("a").transform().position(), a), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(ScrewNamed("b").transform().position(), b), 0.0f, 1e-3f);
  EXPECT_FALSE(ScrewNamed("a").isRopeConnected) << "the rope is not rebuilt";
  Touch(ScrewNamed("a"));
  ASSERT_TRUE(RunUntil([&] { return !ScrewNamed("a").enabled(); }, 30));
  // Gives b time to follow if some link to a had survived the undo.
  Frames(10);
  EXPECT_TRUE(ScrewNamed("b").enabled()) << "a lifts on its own now";
}

TEST_F(RopePlayTest, TheRopeDrawsOverTheBoardOfItsHigherEnd) {
  // a (listed first) pins the base board, b the lid above it.
  const std::string level = R"({
  "boxes": [ { "screwColor": "Red", "capacity": 2 } ],
  "boards": [
    { "name": "base", "sortingOrder": 1, "outline": [[-4, -3], [4, -3], [4, 3], [-4, 3]] },
    { "name": "lid", "sortingOrder": 6, "position": [2, 0], "outline": [[-0.8, -0.6], [0.8, -0.6], [0.8, 0.6], [-0.8, 0.6]] }
  ],
  "screws": [
    { "name": "a", "screwColor": "Red", "board": "base", "position": [-2, 0], "rope": "b" },
    { "name": "b", "screwColor": "Red", "board": "lid", "position": [2, 0], "rope": "a" }
  ]
})";
  Start(level);
  ASSERT_NE(Rope(), nullptr);
  // Taking the ends in list order would give a, on the board of order 1; b wins because its board
  // has order 6.
  EXPECT_EQ(Rope()->screw1->name, "b") << "the rope hangs from its end on the higher board";
  // At the lid's own order the rope, made after the boards, draws over it.
  EXPECT_GE(Rope()->gameObject().GetComponent<engine::LineRenderer>()->sortingOrder, 6) << "the rope shows over the lid";
}

}  // namespace
