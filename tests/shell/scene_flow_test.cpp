// Where each move between scenes leads, by the stored level: the splash, a win, a give-up,
// running out of lives and Play.

#include <functional>
#include <string>

#include "ShellFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/LoadingScreen.h"
#include "shell/SceneFlow.h"
#include "state/PrefManager.h"

namespace {

class SceneFlowTest : public ShellTest {
 protected:
  SceneFlowTest() {
    for (const char* name : {"Gameplay", "Home", "Other"}) engine.scenes().Register(name, [](engine::Scene&) {});
  }
  // The scene `move` leads to from "Other" at stored level `levelNo`; "Other" when none.
  std::string After(int levelNo, const std::function<void()>& move) {
    engine.scenes().LoadScene("Other");
    Frames(1);
    Manager::PrefManager::SetInt("LevelNo", levelNo);
    move();
    Frames(1);
    return engine.scenes().activeScene().name();
  }
};

TEST_F(SceneFlowTest, EachTransitionLeadsByTheStoredLevel) {
  struct Case {
    const char* what;
    std::function<void()> move;
    const char* at9;   // the last level before the home map
    const char* at10;  // the first with it
  };
  const Case cases[] = {
      {"splash scene", [] { SceneFlow::FromSplash(false); }, "Gameplay", "Home"},
      {"home's splash", [] { SceneFlow::FromSplash(true); }, "Gameplay", "Other"},
      {"win, next level held", [] { SceneFlow::AfterWin(true); }, "Gameplay", "Home"},
      {"win, no next level", [] { SceneFlow::AfterWin(false); }, "Home", "Home"},
      {"give up for home", [] { SceneFlow::AfterGiveUp(true); }, "Gameplay", "Home"},
      {"give up to restart", [] { SceneFlow::AfterGiveUp(false); }, "Gameplay", "Gameplay"},
      {"out of lives", [] { SceneFlow::OutOfLives(); }, "Home", "Home"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(After(9, c.move), c.at9);
    EXPECT_EQ(After(10, c.move), c.at10);
  }
  EXPECT_FALSE(SceneFlow::HomeMapOpen(9));
  EXPECT_TRUE(SceneFlow::HomeMapOpen(10));
}

TEST_F(SceneFlowTest, PlayLoadsTheLevelBehindTheLoadingOverlay) {
  engine.scenes().LoadScene("Home");
  Frames(1);
  engine::GameObject& overlay = engine::GameObject::Create("Loading");
  auto& loading = overlay.AddComponent<LoadingScreen>();
  loading.loadingText = &engine::GameObject::Create("Label", &overlay.transform()).AddComponent<engine::Text>();
  loading.fillImage = &engine::GameObject::Create("Bar", &overlay.transform()).AddComponent<engine::Image>();
  Frames(1);
  SceneFlow::Play(loading);
  Frames(50);
  EXPECT_EQ(engine.scenes().activeScene().name(), "Home") << "the bar fills first";
  Frames(60);
  EXPECT_EQ(engine.scenes().activeScene().name(), "Gameplay");
  EXPECT_TRUE(SceneFlow::InLevel());
}

}  // namespace
