// The home screen: Play and what refuses it, the won screws flying into the counter, and
// the build tutorial after the tenth level.

#include <gtest/gtest.h>

#include "home/HomeFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ToastManager.h"
#include "state/GeneralDataManager.h"

namespace {

TEST_F(HomeTest, PlayLoadsTheNextLevelOnlyWithALifeAndALevelLeft) {
  struct Case {
    const char* name;
    int level, lives;
    bool held;  // the game holds the level's file
    bool loads;
    bool outOfLives;  // the lives popup opens
    const char* toast;
  };
  // The two refusals for levels are separate: 151 is refused although its file is reported as
  // held, and 40 is refused only because hasLevel says no. Running out of lives opens the popup
  // and leaves the toast empty.
  const Case cases[] = {
      {"a life and a level", 20, 3, true, true, false, ""},
      {"the last level", 150, 1, true, true, false, ""},
      {"no life left", 20, 0, true, false, true, ""},
      {"past the last level", 151, 5, true, false, false, " New Level Comming soon.."},
      {"past the levels the game holds", 40, 5, false, false, false, " New Level Comming soon.."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open({{"LevelNo", c.level}, {"life", c.lives}});
    // Set after Open, on the screen that the newly loaded scene provides, and before the click
    // that consults it.
    Screen().hasLevel = [held = c.held](int) { return held; };
    ASSERT_EQ(Click("PlayBtn")["reached"], true);
    EXPECT_EQ(Screen().addmorelife->activeSelf(), c.outOfLives);
    EXPECT_EQ(Screen().toast->toastText->text(), c.toast);
    EXPECT_EQ(Screen().loadingscreen->activeSelf(), c.loads);
    // The first wait ends at 1.5 s, inside the overlay's minimum time; the second brings the total
    // to 3 s, when the change of scene must have happened.
    automation.Execute("wait 1.5");
    EXPECT_EQ(Scene(), "Home") << "the loading overlay shows at least two seconds";
    automation.Execute("wait 1.5");
    EXPECT_EQ(Scene(), c.loads ? "Gameplay" : "Home");
  }
}

TEST_F(HomeTest, WonScrewsFlyIntoTheCounter) {
  // This first opening has no win to show and only records where the counter rests, for comparison
  // during and after the flight.
  Open({{"LevelNo", 14}, {"Screw", 65}});
  const glm::vec3 counter = Screen().ScrewBox->transform().position();
  // The stored balance of 65 already includes the 15 won, so the counter must start from 65 - 15 =
  // 50 and climb back.
  CrossSceneState::Inst()->LevelScrew = 15;
  Open({{"LevelNo", 14}, {"Screw", 65}});
  EXPECT_EQ(Screen().ScrewBox->transform().position(), counter) << "lifted over the overlay where it stands";
  EXPECT_EQ(Screen().ScrewTxt->text(), "50") << "the balance before the win";
  EXPECT_TRUE(Screen().ScrewOverLay->activeSelf());
  EXPECT_FALSE(Screen().playButton->interactable());
  // Sampled every frame to catch a counter that overshoots 65 on the way and is corrected at the
  // end, which the final text alone would not show.
  int highest = 50;
  ASSERT_TRUE(RunUntil([&] {
    highest = std::max(highest, std::stoi(Screen().ScrewTxt->text()));
    return !Screen().flying();
  }));
  EXPECT_EQ(highest, 65);
  EXPECT_EQ(Screen().ScrewTxt->text(), "65");
  EXPECT_FALSE(Screen().ScrewOverLay->activeSelf());
  EXPECT_EQ(Screen().ScrewBox->transform().position(), counter) << "and back";
  EXPECT_TRUE(Screen().ScrewBox->GetComponent<engine::Image>()->isActiveAndEnabled()) << "and drawn";
  EXPECT_TRUE(Screen().playButton->interactable());
  EXPECT_FALSE(Screen().tutorialscreen->activeSelf()) << "the tutorial is for the first arrival";
}

TEST_F(HomeTest, TheFirstArrivalTeachesBuilding) {
  // The win has to be in place before the scene loads, so the object that carries it is created
  // here; Open then finds it and makes no other.
  if (!CrossSceneState::Inst()) engine::GameObject::Create("CrossSceneState").AddComponent<CrossSceneState>();
  CrossSceneState::Inst()->LevelScrew = 24;
  Open({{"LevelNo", 10}, {"Screw", 132}});
  ASSERT_TRUE(RunUntil([&] { return !Screen().flying(); }));
  EXPECT_TRUE(Screen().tutorialscreen->activeSelf());
  EXPECT_TRUE(Map().istutorial);
  EXPECT_EQ(automation.Execute("dump")["popups"], nlohmann::ordered_json::array({"tutorialscreen"}));
  const auto click = Click("BuildBtn");
  EXPECT_EQ(click["reached"], true) << "the build button is brought over the tutorial's dimming";
  EXPECT_FALSE(Screen().tutorialscreen->activeSelf());
  EXPECT_FALSE(Map().istutorial);
  ASSERT_TRUE(RunUntil([&] { return !Map().building(); }));
  EXPECT_EQ(Pref("CurrentHomeIndex"), 1);
  // The first home costs 100, so 132 - 100 leaves 32.
  EXPECT_EQ(GeneralDataManager::Screw(), 32);
}

// Level and balance match the tutorial test, but no win is waiting. The flight and the tutorial
// must therefore depend on the win and not on level 10 alone.
TEST_F(HomeTest, ReturningWithoutAWinShowsTheBalancesAtOnce) {
  Open({{"LevelNo", 10}, {"Screw", 132}, {"Coin", 77}});
  EXPECT_EQ(Screen().ScrewTxt->text(), "132");
  EXPECT_EQ(Screen().CoinTxt->text(), "77");
  EXPECT_FALSE(Screen().flying());
  EXPECT_FALSE(Screen().tutorialscreen->activeSelf());
}

}  // namespace
