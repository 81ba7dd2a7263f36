// A screw's mark shows through its cover exactly while a board covers the screw, frame by
// frame, through every way a board moves: swinging on its last screw, falling, broken by
// the hammer, bursting as glass, a rope's ends lifted, and put back by undo. The marks
// look again only where shapes changed (CoverWatch), so each row checks that what they
// show agrees with a fresh query of the physics world in every frame drawn.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "PuzzleFixture.h"
#include "puzzle/Level_Controller.h"
#include "puzzle/MarkInView.h"
#include "state/GeneralDataManager.h"

namespace {

// "lid" is pinned by l0 and l1 over c0 and c1; the glass "pane" by g0 and g1 over d0 and
// d1; a and b share a rope.
constexpr const char* kCoverLevel = R"({
  "boxes": [ { "screwColor": "Red", "capacity": 4 }, { "screwColor": "Blue", "capacity": 4 },
             { "screwColor": "Green", "capacity": 3 } ],
  "boards": [
    { "name": "base", "sortingOrder": 1, "outline": [[-4, -3], [4, -3], [4, 3], [-4, 3]] },
    { "name": "lid", "sortingOrder": 6, "position": [0, 1.5], "outline": [[-1.6, -0.5], [1.6, -0.5], [1.6, 0.5], [-1.6, 0.5]] },
    { "name": "pane", "sortingOrder": 8, "position": [0, -1.5], "glass": true,
      "outline": [[-1.6, -0.5], [1.6, -0.5], [1.6, 0.5], [-1.6, 0.5]] }
  ],
  "screws": [
    { "name": "l0", "screwColor": "Blue", "board": "lid", "position": [-1.2, 1.5] },
    { "name": "l1", "screwColor": "Green", "board": "lid", "position": [1.2, 1.5] },
    { "name": "c0", "screwColor": "Red", "board": "base", "position": [-0.4, 1.5] },
    { "name": "c1", "screwColor": "Blue", "board": "base", "position": [0.4, 1.5] },
    { "name": "g0", "screwColor": "Red", "board": "pane", "position": [-1.2, -1.5] },
    { "name": "g1", "screwColor": "Blue", "board": "pane", "position": [1.2, -1.5] },
    { "name": "d0", "screwColor": "Green", "board": "base", "position": [-0.4, -1.5] },
    { "name": "d1", "screwColor": "Red", "board": "base", "position": [0.4, -1.5] },
    { "name": "e0", "screwColor": "Green", "board": "base", "position": [-3, 2.5] },
    { "name": "a", "screwColor": "Red", "board": "base", "position": [-3, 0], "rope": "b" },
    { "name": "b", "screwColor": "Blue", "board": "base", "position": [3, 0], "rope": "a" }
  ]
})";

// Compares every mark with a fresh query of the world as each frame is drawn (the marks
// look again in LateUpdate; what is destroyed goes after the drawing, and they see it
// the next frame), counting the times some screw's cover came or went.
class DrawnMarks final : public engine::EngineModule {
 public:
  void OnRender() override {
    ++frame_;
    for (Screw* screw : engine::FindObjectsOfType<Screw>(true)) {
      if (!screw->mark) continue;
      const bool covered = screw->enabled() && screw->IsCovered();
      EXPECT_EQ(screw->mark->seenThrough(), covered) << screw->gameObject().name << " at frame " << frame_;
      const auto [at, fresh] = covers_.emplace(screw, covered);
      if (!fresh && at->second != covered) {
        at->second = covered;
        ++changes_;
      }
    }
  }
  // The changes seen since the last call.
  int TakeChanges() { return std::exchange(changes_, 0); }
  // A new level: its screws are new.
  void Forget() { covers_.clear(); }

 private:
  std::map<const Screw*, bool> covers_;  // each screw's cover when last drawn
  int changes_ = 0;
  int frame_ = 0;
};

class CoverWatchTest : public PuzzleTest {
 public:  // for the cases' steps
  CoverWatchTest() : marks(engine.AddModule(std::make_unique<DrawnMarks>())) {}

  // Runs `frames` frames; returns how many times some screw's cover came or went.
  int FramesCheckingMarks(int frames) {
    Frames(frames);
    return marks.TakeChanges();
  }

  // A touch on `name`, then frames until it has left the board.
  int TakeCheckingMarks(const std::string& name) {
    Touch(ScrewNamed(name));
    int changes = 0;
    for (int i = 0; i < 120 && ScrewNamed(name).enabled(); ++i) changes += FramesCheckingMarks(1);
    EXPECT_FALSE(ScrewNamed(name).enabled()) << name << " was not taken";
    return changes;
  }

  void Hammer(glm::vec3 at) {
    GeneralDataManager::Hammers(1);
    Game().IsHammerSeleted = true;
    engine::Input::Find()->PressAtWorld(at);
    engine::Input::Find()->Release();
  }

  DrawnMarks& marks;
};

TEST_F(CoverWatchTest, MarksFollowTheCoverThroughEveryBoardMotion) {
  constexpr int kSettle = 240;  // four seconds: swings die down, pieces fall away
  struct Case {
    const char* motion;
    std::function<int(CoverWatchTest&)> play;  // the changes of cover it saw
    bool movesACover;                          // a board over a screw moves
  };
  const Case cases[] = {
      {"swing", [](CoverWatchTest& t) { return t.TakeCheckingMarks("l0") + t.FramesCheckingMarks(kSettle); }, true},
      {"fall",
       [](CoverWatchTest& t) {
         return t.TakeCheckingMarks("l0") + t.TakeCheckingMarks("l1") + t.FramesCheckingMarks(kSettle);
       },
       true},
      {"hammer",
       [](CoverWatchTest& t) {
         t.Hammer({0.0f, 1.9f, 0.0f});
         return t.FramesCheckingMarks(kSettle);
       },
       true},
      {"glass",
       [](CoverWatchTest& t) {
         return t.TakeCheckingMarks("g0") + t.TakeCheckingMarks("g1") + t.FramesCheckingMarks(kSettle);
       },
       true},
      {"rope", [](CoverWatchTest& t) { return t.TakeCheckingMarks("a") + t.FramesCheckingMarks(kSettle); }, false},
      {"undo of a fall",
       [](CoverWatchTest& t) {
         int changes = t.TakeCheckingMarks("l0") + t.TakeCheckingMarks("l1") + t.FramesCheckingMarks(kSettle);
         Level_Controller::Inst()->UndoLastAction();
         return changes + t.FramesCheckingMarks(kSettle);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.motion);
    PlayLevelText(kCoverLevel);
    marks.Forget();
    FramesCheckingMarks(2);
    ASSERT_TRUE(ScrewNamed("c0").mark->seenThrough()) << "the lid covers c0 at the start";
    ASSERT_TRUE(ScrewNamed("d0").mark->seenThrough()) << "the pane covers d0 at the start";
    const int changes = c.play(*this);
    if (c.movesACover) EXPECT_GT(changes, 0) << "no cover came or went";
  }
}

}  // namespace
