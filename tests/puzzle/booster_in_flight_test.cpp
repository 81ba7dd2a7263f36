// A booster pressed at any moment of a flight leaves the puzzle whole: on level 2 the last
// red screw flies to its box while a blue one flies to the waiting row, and each booster is
// pressed at every frame of that flight. Afterwards no screw is left lifted or flying and
// the level can still be won by tapping what is left.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "PuzzleFixture.h"
#include "app/Automation.h"
#include "app/StateDump.h"
#include "puzzle/Level_Controller.h"

namespace {

using engine::GameObject;

class BoosterInFlightTest : public PuzzleTest {
 protected:
  void Settle() { ASSERT_TRUE(RunUntil([] { return IsSettled(); }, 800)) << "the puzzle never comes to rest"; }

  // Taps what is left, as a player would, until the level is won; at most `taps` taps.
  bool WinByTapping(int taps = 12) {
    // A booster with nothing to do offers to buy more; the player closes that.
    for (GameObject* popup : {Game().UndoPurchaseObject.get(), Game().HolePurchaseObject.get(),
                              Game().BoxPurchaseObject.get(), Game().HammerPurchaseObject.get()})
      if (popup) popup->SetActive(false);
    for (int i = 0; i < taps && !Board().CompletePanel->activeSelf(); ++i) {
      if (!RunUntil([] { return IsSettled(); }, 800)) return false;
      for (Screw* screw : engine::FindObjectsOfType<Screw>())
        if (screw->CanBeTaken()) {
          Touch(*screw);
          break;
        }
    }
    return RunUntil([&] { return Board().CompletePanel->activeSelf(); }, 800);
  }
};

struct Booster {
  const char* name;
  std::function<void(ScrewManager&, GameManager&)> press;
};

// Test names and failures show the booster's name.
void PrintTo(const Booster& booster, std::ostream* out) { *out << booster.name; }

const Booster kBoosters[] = {
    {"Box", [](ScrewManager& board, GameManager&) { board.AddSecondBox(); }},
    {"Undo", [](ScrewManager&, GameManager& game) { game.Undo(); }},
    {"Hole",
     [](ScrewManager& board, GameManager& game) {
       if (game.HoleGift[GiftPart::Button]) board.AddHole(game.HoleGift[GiftPart::Button]->transform());
     }},
    {"Hammer", [](ScrewManager&, GameManager& game) { game.SelectHammer(true); }},
};

class EveryMoment : public BoosterInFlightTest, public ::testing::WithParamInterface<Booster> {};

TEST_P(EveryMoment, OfAFlightLeavesThePuzzleWhole) {
  const Booster& booster = GetParam();
  // From the taps to after both landings (about 0.8 s), a frame at a time.
  constexpr int kFrames = 50;
  for (int frame = 0; frame <= kFrames; ++frame) {
    SCOPED_TRACE(std::string(booster.name) + " pressed " + std::to_string(frame) + " frames after the taps");
    Manager::PrefManager::Clear();
    Play(ShippedLevelFolder(), 1);  // boxes red then blue, three each; s0 s2 s4 red, s1 s3 s5 blue
    for (const char* name : {"s0", "s2"}) {
      Touch(ScrewNamed(name));
      Settle();
    }
    Touch(ScrewNamed("s4"));  // fills the red box
    Touch(ScrewNamed("s1"));  // to the waiting row
    Frames(frame);
    booster.press(Board(), Game());
    if (booster.name == std::string("Hammer")) {
      Frames(40);  // armed once its panel has slid in; the strike breaks the board under the point
      Touch(ScrewNamed("s3"));
    }
    Settle();
    for (Screw* screw : engine::FindObjectsOfType<Screw>(true)) {
      const ScrewWhere where = WhereIs(*screw);
      EXPECT_TRUE(where != ScrewWhere::Lifted && where != ScrewWhere::Flying)
          << screw->gameObject().name << " is " << ScrewWhereName(where);
    }
    ASSERT_TRUE(WinByTapping()) << "the level can no longer be won: " << DumpState().dump();
  }
}

INSTANTIATE_TEST_SUITE_P(Boosters, EveryMoment, ::testing::ValuesIn(kBoosters),
                         [](const ::testing::TestParamInfo<Booster>& info) { return std::string(info.param.name); });

}  // namespace
