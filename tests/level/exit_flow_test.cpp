// Leaving a level early: home below stored level 10 replays at once; otherwise a give-up
// popup confirms, an interstitial is asked for, and the exit costs a life, unless lives are
// infinite. With no life left the out-of-lives popup opens instead.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "app/Automation.h"
#include "app/StateDump.h"

#include "level/GameManager.h"
#include "level/LifeTimer.h"
#include "level/UIManager.h"
#include "platform/ui/Button.h"
#include "puzzle/PlankLevel.h"
#include "puzzle/PuzzleFixture.h"
#include "scenes/HomeScene.h"
#include "shell/PopupStack.h"
#include "state/GeneralDataManager.h"
#include "state/PrefManager.h"

namespace {

using engine::GameObject;

class ExitFlowTest : public PuzzleTest {
 protected:
  void Start(int storedLevel, int lives, bool infinite) {
    engine.scenes().Register(std::string(kHomeSceneName), BuildHomeScene);
    PlayLevelText(PlankLevel({{"Red"}}, {{"Red"}, {"Red"}}));
    Manager::PrefManager::SetInt("LevelNo", storedLevel);
    GeneralDataManager::life(lives);
    LifeTimer::Inst()->isInfiniteLivesActive = infinite;
    level = Board().levelInstance;
  }

  UIManager& Hud() { return *UIManager::Instance(); }
  bool Reloaded() { return !level; }  // the scene was loaded anew (same or another)
  std::string Scene() { return engine.scenes().activeScene().name(); }

  engine::Ref<engine::GameObject> level;
};

TEST_F(ExitFlowTest, EachWayOut) {
  struct Case {
    const char* name;
    bool home;
    int storedLevel;
    int lives;
    bool infinite;
    bool asks;          // the give-up popup opens first
    const char* scene;  // where the confirmed (or direct) exit goes; "" stays in the level
    int livesAfter;
  };
  const Case cases[] = {
      {"home below level 10 replays", true, 9, 3, false, false, "Gameplay", 3},
      {"home from level 10 asks", true, 10, 3, false, true, "Home", 2},
      {"home with infinite lives", true, 12, 3, true, false, "Home", 3},
      {"home with no life left", true, 12, 0, false, true, "", 0},
      {"restart asks", false, 4, 1, false, true, "Gameplay", 0},
      {"restart with infinite lives", false, 4, 0, true, false, "Gameplay", 0},
      {"restart with no life left", false, 4, 0, false, true, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.storedLevel, c.lives, c.infinite);
    Hud().GiveUp(c.home);
    Frames(1);
    EXPECT_EQ(!Reloaded() && Hud().giveUpScreen->activeSelf(), c.asks);
    if (c.asks) {
      Hud().giveupBtn->onClick.Invoke();
      Frames(30);
      EXPECT_FALSE(Reloaded()) << "the interstitial's second comes first";
      Frames(40);
    }
    if (*c.scene) {
      EXPECT_TRUE(Reloaded());
      EXPECT_EQ(Scene(), c.scene);
    } else {
      EXPECT_FALSE(Reloaded());
      EXPECT_TRUE(Game().OutOfLife->activeSelf());
    }
    EXPECT_EQ(GeneralDataManager::life(), c.livesAfter);
  }
}

// One popup answers at a time: a confirmed give-up closes its question, a popup that
// already says "give up" does not ask again, and the popup that opens last lies on top
// (the one under it waits, its buttons out of reach).
TEST_F(ExitFlowTest, OnePopupAnswersAtATime) {
  struct Case {
    const char* name;
    int storedLevel;
    int lives;
    const char* first;                 // a popup open at the start, or ""
    std::vector<const char*> clicks;   // as a finger would, one after another
    std::set<std::string> popups;      // open after the last click and a second and more
    const char* reachable;             // a button of the top popup
    const char* covered;               // a button under it, or ""
    const char* scene;                 // where the game is then ("" stays in the level)
  };
  const Case cases[] = {
      {"restart with no life left", 4, 0, "", {"RestartButton", "GiveUp"}, {"OutOfLife"}, "Refill", "", ""},
      {"home with no life left", 12, 0, "", {"HomeButton", "GiveUp"}, {"OutOfLife"}, "Refill", "", ""},
      {"giving up when out of space", 4, 2, "OutOfSpace", {"GiveUp"}, {}, "", "", "Gameplay"},
      {"giving up when out of space with no life left", 4, 0, "OutOfSpace", {"GiveUp"}, {"OutOfSpace", "OutOfLife"},
       "Refill", "Retry", ""},
      {"short of coins for a booster", 4, 2, "UndoPurchaseObject", {"Buy"}, {"UndoPurchaseObject", "Shop"},
       "ShopClose", "Buy", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.storedLevel, c.lives, false);
    Automation automation(engine, kStep);
    GeneralDataManager::Coin(0);
    const std::map<std::string, GameObject*> popups = {{"OutOfSpace", Game().OutOfSpace.get()},
                                                       {"UndoPurchaseObject", Game().UndoPurchaseObject.get()}};
    if (*c.first) OpenPopup(*popups.at(c.first));
    Frames(1);
    for (const char* name : c.clicks) {
      const nlohmann::ordered_json answer = automation.Execute(std::string("click ") + name);
      ASSERT_TRUE(answer.value("reached", false)) << name << ": " << answer.dump();
      EXPECT_FALSE(*c.first && Hud().giveUpScreen->activeSelf()) << "asked a second time";
    }
    automation.Execute("wait 1.2");
    if (*c.scene) {
      EXPECT_TRUE(Reloaded());
      EXPECT_EQ(Scene(), c.scene);
      EXPECT_EQ(GeneralDataManager::life(), c.lives - 1);
      continue;
    }
    const nlohmann::ordered_json state = DumpState();
    std::set<std::string> open;
    for (const auto& p : state["popups"]) open.insert(p.get<std::string>());
    EXPECT_EQ(open, c.popups);
    std::map<std::string, bool> reachable;
    for (const auto& b : state["buttons"]) reachable[b["name"]] = b["reachable"];
    EXPECT_TRUE(reachable[c.reachable]) << c.reachable << " in " << state["buttons"].dump();
    if (*c.covered) EXPECT_FALSE(reachable[c.covered]) << c.covered;
  }
}

TEST_F(ExitFlowTest, PaidRetryKeepsTheLife) {
  Start(4, 2, false);
  GeneralDataManager::Coin(149);
  Hud().KeepPlaying();
  Frames(1);
  EXPECT_FALSE(Reloaded());
  EXPECT_TRUE(Hud().Shop->activeSelf());
  GeneralDataManager::Coin(150);
  Hud().KeepPlaying();
  Frames(1);
  EXPECT_TRUE(Reloaded());
  EXPECT_EQ(GeneralDataManager::Coin(), 0);
  EXPECT_EQ(GeneralDataManager::life(), 2);
}

}  // namespace
