// Leaving a level early: home below stored level 10 replays at once; otherwise a give-up
// popup confirms, an interstitial is asked for, and the exit costs a life, unless lives are
// infinite. With no life left the out-of-lives popup opens instead.

#include <gtest/gtest.h>

#include "level/GameManager.h"
#include "level/LifeTimer.h"
#include "level/UIManager.h"
#include "platform/ui/Button.h"
#include "puzzle/PlankLevel.h"
#include "puzzle/PuzzleFixture.h"
#include "scenes/HomeScene.h"
#include "state/GeneralDataManager.h"
#include "state/PrefManager.h"

namespace {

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
