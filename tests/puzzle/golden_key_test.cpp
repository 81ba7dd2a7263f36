// A golden-locked screw refuses every touch until the key from its key screw has flown
// over (1 s); taking the key screw sends the key and lifts the screw in the same touch.

#include <gtest/gtest.h>

#include <string>

#include "PuzzleFixture.h"
#include "platform/LogCapture.h"
#include "puzzle/Level_Controller.h"

namespace {

// k0's key opens g0; l0's lock toggles on every move, so it shows whether a pass ran.
constexpr const char* kGoldenLevel = R"({
  "boxes": [ { "screwColor": "Blue", "capacity": 3 }, { "screwColor": "Red", "capacity": 3 } ],
  "boards": [ { "name": "base", "sortingOrder": 1, "outline": [[-4, -3], [4, -3], [4, 3], [-4, 3]] } ],
  "screws": [
    { "name": "k0", "screwColor": "Blue", "board": "base", "position": [-2, 1], "IsGoldenKey": true,
      "ScrewGoldenLock": "g0" },
    { "name": "g0", "screwColor": "Blue", "board": "base", "position": [2, 1] },
    { "name": "b0", "screwColor": "Blue", "board": "base", "position": [0, 2] },
    { "name": "l0", "screwColor": "Red", "board": "base", "position": [0, -2], "Islock": true },
    { "name": "r0", "screwColor": "Red", "board": "base", "position": [-3, -2] },
    { "name": "r1", "screwColor": "Red", "board": "base", "position": [3, -2] }
  ]
})";

// At 50 frames a second one step is 0.02 s, so the key's flight of 1 s takes 50 frames.
constexpr int kFramesPerSecond = 50;  // at the fixture's step

class GoldenKeyTest : public PuzzleTest {
 protected:
  void SetUp() override { PlayLevelText(kGoldenLevel); }

  // Counts keys in the whole scene. A key already marked for destruction is left out, so it reads
  // as gone in the frame it lands.
  int FlyingKeys() {
    int count = 0;
    engine::Engine::Current().ForEachObject(
        [&](engine::GameObject& g) {
          if (g.name == "LockKey" && !g.destroyPending()) ++count;
          return true;
        },
        false);
    return count;
  }

  // Touches g0 and checks the touch was refused as no move at all.
  void ExpectRefused(const std::string& when) {
    // The state is noted before the touch and compared afterwards. The snapshot count backs up the
    // look at l0, since two passes would toggle that lock back to where it began.
    Screw& lock = ScrewNamed("g0");
    const bool l0Closed = ScrewNamed("l0").DefaultLock;
    const std::size_t snapshots = Level_Controller::Inst()->lastData.size();
    Touch(lock);
    // Five frames are 0.1 s: time for a delayed effect to show, yet short enough that the second
    // call still ends while the key is in the air.
    Frames(5);
    EXPECT_TRUE(lock.enabled()) << when << ": g0 stays on the board";
    EXPECT_TRUE(lock.IsGoldenLocked()) << when;
    EXPECT_EQ(ScrewNamed("l0").DefaultLock, l0Closed) << when << ": no obstacle pass ran";
    EXPECT_EQ(Level_Controller::Inst()->lastData.size(), snapshots) << when << ": no undo snapshot";
  }
};

TEST_F(GoldenKeyTest, LockedScrewIgnoresTouchesUntilTheKeyArrives) {
  Screw& key = ScrewNamed("k0");
  Screw& lock = ScrewNamed("g0");
  ASSERT_TRUE(key.GoldenKey) << "the key rests on its screw";
  ASSERT_TRUE(lock.IsGoldenLocked());
  // Rules out the other reason for a refusal: with no board over g0, only the golden lock can hold
  // it.
  EXPECT_FALSE(lock.IsCovered()) << "held by the lock alone";
  ExpectRefused("before the key screw is taken");

  // The capture starts before the key is sent, so the unlock message is looked for over the whole
  // flight.
  LogCapture log;
  const bool l0Closed = ScrewNamed("l0").DefaultLock;
  Touch(key);
  EXPECT_EQ(key.transform().parent(), nullptr) << "the key screw is lifted in the same touch";
  EXPECT_FALSE(key.GoldenKey) << "the key left its screw";
  EXPECT_FALSE(key.IsGoldenKey);
  EXPECT_NE(ScrewNamed("l0").DefaultLock, l0Closed) << "taking the key screw is a move";
  EXPECT_EQ(FlyingKeys(), 1);
  // The limit is 25 frames, half the flight. Together with the 5 frames of the refusal check
  // below, that is about 30 of 50, so the key has not landed yet.
  ASSERT_TRUE(RunUntil([&] { return !key.enabled(); }, kFramesPerSecond / 2)) << "routed while the key flies";

  ExpectRefused("while the key flies");
  EXPECT_EQ(FlyingKeys(), 1);
  EXPECT_EQ(log.text().find("Screw is now unlocked."), std::string::npos);

  // A full second more, on top of the frames already run since the touch, takes the key past its
  // landing.
  Frames(kFramesPerSecond);
  EXPECT_EQ(FlyingKeys(), 0) << "the key is used up on landing";
  EXPECT_FALSE(lock.IsGoldenLocked());
  EXPECT_NE(log.text().find("Screw is now unlocked."), std::string::npos) << log.text();

  Touch(lock);
  EXPECT_EQ(lock.transform().parent(), nullptr) << "lifted once unlocked";
}

TEST_F(GoldenKeyTest, UnlockingAScrewWithoutALockDoesNothing) {
  Touch(ScrewNamed("k0"));
  Frames(kFramesPerSecond + 5);
  ASSERT_FALSE(ScrewNamed("g0").IsGoldenLocked());
  for (const char* name : {"b0", "g0"}) {  // never locked; already opened
    Screw& screw = ScrewNamed(name);
    // A new capture for each screw, so the message logged for b0 cannot satisfy the check for g0.
    LogCapture log;
    screw.CheckUnlockKey(ScrewNamed("r0").transform().position());
    // Longer than a whole flight: a key sent by mistake would have landed, and its unlock message
    // would be in the log.
    Frames(kFramesPerSecond + 5);
    EXPECT_NE(log.text().find("Screw is already unlocked or no lock present."), std::string::npos) << name;
    EXPECT_EQ(log.text().find("Screw is now unlocked."), std::string::npos) << name;
    EXPECT_EQ(FlyingKeys(), 0) << name << ": no key flies";
    EXPECT_TRUE(screw.enabled()) << name;
    EXPECT_FALSE(screw.IsGoldenLocked()) << name;
  }
}

}  // namespace
