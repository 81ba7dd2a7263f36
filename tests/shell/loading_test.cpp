// Moving between scenes: the loading overlay's dots and bar over a background load held at
// 0.9, the splash's hand-over by the stored level, and the one kept run-wide object.

#include <string>

#include "ShellFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/DontDestroyThis.h"
#include "shell/LoadingScreen.h"
#include "shell/LoadingSplash.h"
#include "state/CrossSceneState.h"
#include "state/PrefManager.h"

namespace {

using engine::GameObject;

// The registered scenes build nothing, so the active scene's name is the trace a load leaves here.
// Before the first load that name is empty.
class LoadingTest : public ShellTest {
 protected:
  LoadingTest() {
    for (const char* name : {"Gameplay", "Home", "Next"}) engine.scenes().Register(name, [](engine::Scene&) {});
  }
  std::string Scene() { return engine.scenes().activeScene().name(); }
};

TEST_F(LoadingTest, OverlayShowsUntilItsBarHasFilled) {
  GameObject& overlay = GameObject::Create("Loading");
  auto& loading = overlay.AddComponent<LoadingScreen>();
  loading.loadingText = &GameObject::Create("Label", &overlay.transform()).AddComponent<engine::Text>();
  loading.fillImage = &GameObject::Create("Bar", &overlay.transform()).AddComponent<engine::Image>();
  Frames(1);
  loading.loadscene("Next");
  const char* dots[] = {"Loading", "Loading.", "Loading..", "Loading...", "Loading"};
  for (int step = 0; step < 5; ++step) {
    SCOPED_TRACE(step);
    // 25 frames of 0.02 s make one dot step; the fifth text shows the cycle wrapping after three
    // dots.
    Frames(step == 0 ? 1 : 25);  // one dot step every 0.5 s
    EXPECT_EQ(loading.loadingText->text(), dots[step]);
    EXPECT_EQ(Scene(), "") << "the scene waits for the bar";
  }
  // The bar counts as filled while the old scene is still active; the switch comes within the next
  // four frames.
  EXPECT_TRUE(loading.isPowerUpFilled);
  EXPECT_GT(loading.fillImage->fillAmount, 0.9f);
  Frames(4);
  EXPECT_EQ(Scene(), "Next");
}

TEST_F(LoadingTest, SplashHandsOverByTheStoredLevel) {
  struct Case {
    int level;
    const char* scene;
  };
  // 9 and 10 lie on either side of the switch from Gameplay to Home.
  for (const Case c : {Case{0, "Gameplay"}, Case{9, "Gameplay"}, Case{10, "Home"}, Case{140, "Home"}}) {
    SCOPED_TRACE(c.level);
    Manager::PrefManager::SetInt("LevelNo", c.level);
    // Going back to Next first keeps the scene reached by the previous case from passing this
    // one's check.
    engine.scenes().LoadScene("Next");
    Frames(1);
    GameObject& splash = GameObject::Create("Splash");
    auto& logo = splash.AddComponent<engine::Image>();
    logo.fillAmount = 0.0f;
    auto& handOver = splash.AddComponent<LoadingSplash>();
    handOver.LogoFill = &logo;
    handOver.runState = &GameObject::Create("Run").AddComponent<CrossSceneState>();
    // 44 frames are 0.88 s, just short of the hand-over; three more reach 0.94 s.
    Frames(44);
    EXPECT_EQ(Scene(), "Next") << "0.9 seconds first";
    EXPECT_GT(logo.fillAmount, 0.85f);
    Frames(3);
    EXPECT_EQ(Scene(), c.scene);
    EXPECT_EQ(CrossSceneState::Inst()->splashlodel, c.level < 10) << "the home map's splash is the rest of it";
    // Removed so that the next case's CrossSceneState is the one Inst() returns.
    engine::Destroy(&CrossSceneState::Inst()->gameObject());
    Frames(1);
  }
}

TEST_F(LoadingTest, OneRunWideObjectSurvivesReloads) {
  // Each load of First builds another DontDestroyThis, so reloading it creates the duplicates this
  // test is about.
  engine.scenes().Register("First", [](engine::Scene&) { GameObject::Create("RunWide").AddComponent<DontDestroyThis>(); });
  engine.scenes().LoadScene("First");
  Frames(2);
  engine::Ref<GameObject> first(&engine::FindObjectOfType<DontDestroyThis>(true)->gameObject());
  // The loads are First, Next, First: two more copies are built, yet one object may remain and it
  // must be the original.
  for (int load = 0; load < 3; ++load) {
    engine.scenes().LoadScene(load % 2 ? "Next" : "First");
    Frames(2);
  }
  EXPECT_TRUE(first);
  EXPECT_EQ(engine::FindObjectsOfType<DontDestroyThis>(true).size(), 1u);
  EXPECT_TRUE(first->scene()->persistent());
}

}  // namespace
