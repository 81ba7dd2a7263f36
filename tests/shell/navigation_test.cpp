// The home scene's navigator: its table of screens, the three tab pages sliding by the
// canvas width, the splash overlay once per run, the floating message and the squash.

#include <memory>
#include <string>

#include "ShellFixture.h"
#include "platform/Device.h"
#include "platform/LogCapture.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "shell/Screen_Manager.h"
#include "state/CrossSceneState.h"
#include "state/PrefManager.h"

namespace {

using engine::GameObject;
using engine::RectDef;

// Build can run several times in one test, provided the previous navigator is destroyed in
// between. CrossSceneState is reused across those builds, which is how a test imitates returning
// home within the same run. The started and clicks counters are not reset by Build.
class NavigationTest : public ShellTest {
 protected:
  // A canvas with the navigator, the three tab pages and the tab widgets, the home panel
  // being the home page; set up with `levelNo` stored.
  void Build(int levelNo, bool splashShown = true) {
    // Stored before the navigator starts, since its start-up depends on the level.
    Manager::PrefManager::SetInt("LevelNo", levelNo);
    if (!CrossSceneState::Inst()) GameObject::Create("CrossSceneState").AddComponent<CrossSceneState>();
    // With the default true the splash counts as already shown, so tests of the tabs begin
    // directly on the home page.
    CrossSceneState::Inst()->splashlodel = splashShown;
    engine::Canvas& canvas = engine::CreateCanvas("Canvas");
    // Activation is held until the references and listeners below are set; otherwise the navigator
    // could start with empty fields.
    engine.HoldActivation();
    nav = &canvas.gameObject().AddComponent<Screen_Manager>();
    nav->canvasRectTransform = canvas.GetComponent<engine::RectTransform>();
    nav->runState = CrossSceneState::Inst();
    const auto page = [&](const char* name) { return &engine::CreateWidget(name, canvas.transform(), RectDef::Fill()); };
    nav->homePanel = page("Home");
    nav->shopPanel = page("Shop");
    nav->leaderboardPanel = page("Leaderboard");
    // The screens are the very objects of the sliding pages, so hiding a screen also hides its
    // page.
    nav->HomeScreen = &nav->homePanel->gameObject();
    nav->Shop = &nav->shopPanel->gameObject();
    nav->Leaderboard = &nav->leaderboardPanel->gameObject();
    nav->Spin = &GameObject::Create("Spin", &canvas.transform());
    nav->Spin->SetActive(false);
    nav->LeaderboardGuild = &GameObject::Create("Guide", &canvas.transform());
    nav->LeaderboardGuild->SetActive(false);
    nav->Splashscreen = &GameObject::Create("Splash", &canvas.transform());
    nav->Splashscreen->SetActive(false);
    // The loop goes over the addresses of the navigator's fields, so each widget it creates is
    // stored straight into its field.
    for (auto* tab : {&nav->HomeIcon, &nav->Hometxt, &nav->ShopIcon, &nav->Shoptxt, &nav->LbIcon, &nav->Lbtxt})
      *tab = &engine::CreateWidget("Tab", canvas.transform(), RectDef::At({0.5f, 0.0f}, {0, 0}, {100, 100})).gameObject();
    for (auto* tab : {&nav->HomeSelected, &nav->ShopSelected, &nav->LbSelected}) {
      *tab = &GameObject::Create("Selected", &canvas.transform());
      (*tab)->SetActive(false);
    }
    // Added before activation is released, so the events raised during start-up are counted too.
    nav->onStarted.AddListener([this] { ++started; });
    nav->onClickFeedback.AddListener([this] { ++clicks; });
    engine.ReleaseActivation();
    Frames(2);
  }

  float W() const { return nav->SlideWidth(); }
  glm::vec2 Pos(const engine::Ref<engine::RectTransform>& page) const { return page->anchoredPosition(); }

  Screen_Manager* nav = nullptr;
  int started = 0, clicks = 0;
};

TEST_F(NavigationTest, TabPagesSlideByTheCanvasWidth) {
  Build(12);
  EXPECT_EQ(W(), 1080.0f);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(clicks, 1) << "start-up selects the home tab";
  enum class Tab { None, Home, Shop, Leaderboard };
  struct Step {
    const char* name;
    Tab press;
    float home, shop, leaderboard;  // x of each page, in canvas widths
    Tab selected;
  };
  // The shop lies one width left of the home page and the leaderboard one width right; a press
  // moves the three together. Shop shifts the row by +1, from (0, -1, 1) to (1, 0, 2), and
  // Leaderboard by -1, to (-1, -2, 0).
  const Step steps[] = {
      {"start", Tab::None, 0, -1, 1, Tab::Home},
      {"Shop", Tab::Shop, 1, 0, 2, Tab::Shop},
      {"Leaderboard", Tab::Leaderboard, -1, -2, 0, Tab::Leaderboard},
      {"Home", Tab::Home, 0, -1, 1, Tab::Home},
      {"Home again", Tab::Home, 0, -1, 1, Tab::Home},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    if (s.press == Tab::Home) nav->OnHomeButtonClick();
    if (s.press == Tab::Shop) nav->OnShopButtonClick();
    if (s.press == Tab::Leaderboard) nav->OnLeaderboardButtonClick();
    // 30 frames are 0.6 s, so the slide is over and the positions can be compared exactly.
    Frames(30);  // the 0.5 s slide
    EXPECT_EQ(Pos(nav->homePanel), glm::vec2(s.home * W(), 0));
    EXPECT_EQ(Pos(nav->shopPanel), glm::vec2(s.shop * W(), 0));
    EXPECT_EQ(Pos(nav->leaderboardPanel), glm::vec2(s.leaderboard * W(), 0));
    EXPECT_EQ(nav->HomeSelected->activeSelf(), s.selected == Tab::Home);
    EXPECT_EQ(nav->ShopSelected->activeSelf(), s.selected == Tab::Shop);
    EXPECT_EQ(nav->LbSelected->activeSelf(), s.selected == Tab::Leaderboard);
    const engine::Ref<GameObject>& icon = s.selected == Tab::Shop          ? nav->ShopIcon
                                          : s.selected == Tab::Leaderboard ? nav->LbIcon
                                                                           : nav->HomeIcon;
    EXPECT_NEAR(icon->transform().localScale().x, 1.2f, 1e-3) << "the selected icon stands out";
  }
  // The shop icon was enlarged two selections earlier and has to be back at its normal size.
  EXPECT_NEAR(nav->ShopIcon->transform().localScale().x, 1.0f, 1e-3);
  // One click from start-up plus four presses; pressing the tab that is already selected counts as
  // well.
  EXPECT_EQ(clicks, 5);
}

TEST_F(NavigationTest, ShowAndHideScreens) {
  Build(12);
  EXPECT_EQ(nav->screenDictionary.size(), 8u);
  // The second argument decides whether the last screen is hidden; false opens Spin on top of the
  // home screen.
  nav->ShowScreen(ScreenType::Spin, false);
  EXPECT_TRUE(nav->Spin->activeSelf());
  EXPECT_EQ(nav->currentScreen, ScreenType::Spin);
  EXPECT_EQ(nav->previousScreen, ScreenType::HomeScreen) << "an overlay leaves the last screen";
  nav->HideScreen(ScreenType::Spin);
  EXPECT_FALSE(nav->Spin->activeSelf());
  // The home screen is both the last screen and the one to show, so hiding has to come before
  // showing. The other order would leave it inactive.
  nav->ShowScreen(ScreenType::HomeScreen, true);
  EXPECT_TRUE(nav->HomeScreen->activeSelf()) << "hidden as the last screen, then shown again";
  LogCapture log;
  // 6 has no entry in the dictionary, so the call logs a message instead of switching.
  nav->ShowScreen(static_cast<ScreenType>(6), false);
  EXPECT_NE(log.text().find("Screen type not found in the dictionary."), std::string::npos);
  nav->ShowScreen(ScreenType::DailyRewards, false);  // an entry whose screen is not built
  // Neither failed call may change currentScreen: not the unknown type, nor the known one without
  // an object.
  EXPECT_EQ(nav->currentScreen, ScreenType::HomeScreen);
}

TEST_F(NavigationTest, SetsTheFrameRateOfTheDevicesTier) {
  // Starting from 1 reveals a navigator that never sets the rate, unless the tier itself asks for
  // 1.
  engine.clock().targetFrameRate = 1;
  Build(12);
  // The expected tier is worked out from the machine running the test, so the check does not
  // depend on particular hardware.
  const engine::FrameRateTier tier = engine::PickFrameRateTier(
      engine::ProcessorCount(), engine::MaxTextureSize(), engine::SystemMemoryMB());
  EXPECT_EQ(engine.clock().targetFrameRate, tier.targetFrameRate);
}

TEST_F(NavigationTest, LeaderboardGuideAtLevelNineteenOnly) {
  // 18 and 20 show that the guide needs exactly 19, not a minimum or a maximum.
  for (int level : {18, 19, 20}) {
    SCOPED_TRACE(level);
    Build(level);
    EXPECT_EQ(nav->LeaderboardGuild->activeSelf(), level == 19);
    engine::Destroy(&nav->gameObject());
    Frames(1);
  }
}

TEST_F(NavigationTest, SplashOverlayOncePerRun) {
  engine.scenes().Register("Gameplay", [](engine::Scene&) {});
  struct Case {
    int level;
    const char* scene;  // after the 3 s of the splash; "" stays
  };
  // Level 10 stays on the home scene, which allows a second build in the same run. Level 0 leaves
  // for Gameplay and comes last, because nav is not used again after the scene change.
  for (const Case c : {Case{10, ""}, Case{0, "Gameplay"}}) {
    SCOPED_TRACE(c.level);
    Build(c.level, false);
    EXPECT_TRUE(nav->Splashscreen->activeSelf());
    // The flag is set as soon as the splash appears, not when it ends.
    EXPECT_TRUE(CrossSceneState::Inst()->splashlodel);
    // With the two frames inside Build this makes 142 frames, or 2.84 s; the next 12 bring it to
    // 3.08 s.
    Frames(140);
    EXPECT_TRUE(nav->Splashscreen->activeSelf()) << "three seconds";
    Frames(12);
    if (*c.scene) {
      EXPECT_EQ(engine.scenes().activeScene().name(), c.scene);
      continue;
    }
    EXPECT_FALSE(nav->Splashscreen->activeSelf());
    engine::Destroy(&nav->gameObject());
    Frames(1);
    // Passes on the flag left by the first build, as a return to the home scene would find it.
    Build(c.level, CrossSceneState::Inst()->splashlodel);
    EXPECT_FALSE(nav->Splashscreen->activeSelf()) << "not again in the same run";
    engine::Destroy(&nav->gameObject());
    Frames(1);
  }
}

TEST_F(NavigationTest, FloatingMessageForTwoSeconds) {
  Build(12);
  // displayMsg is a function that makes the message object; the text goes into the Text of its
  // child.
  nav->displayMsg = [] () -> GameObject& {
    GameObject& message = GameObject::Create("Message");
    GameObject::Create("Label", &message.transform()).AddComponent<engine::Text>();
    return message;
  };
  nav->showDispalyMsg("Saved!");
  Frames(1);
  // The message is looked up under the navigator, where showing it has to attach it.
  engine::Transform* copy = nav->transform().Find("Message");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->gameObject().GetComponentInChildren<engine::Text>()->text(), "Saved!");
  engine::Ref<GameObject> watched(&copy->gameObject());
  // 96 frames since the call are 1.92 s, so the message is still there; ten more pass two seconds
  // at 2.12 s.
  Frames(95);
  EXPECT_TRUE(watched);
  Frames(10);
  EXPECT_FALSE(watched);
}

TEST_F(NavigationTest, SquashEndsAtRestAfterRepeatedPresses) {
  GameObject& button = GameObject::Create("Button");
  Screen_Manager::BtnAnim(button.transform());
  Frames(5);
  EXPECT_NE(button.transform().localScale(), glm::vec3(1.0f));
  // This press finds the button already out of shape. If that scale were taken as the rest scale,
  // the button would not return to 1.
  Screen_Manager::BtnAnim(button.transform());  // a second press mid-way
  Frames(2);
  // Mid-squash the button is wider and flatter than at rest.
  const glm::vec3 squashed = button.transform().localScale();
  EXPECT_GT(squashed.x, 1.0f);
  EXPECT_LT(squashed.y, 1.0f);
  Frames(20);
  EXPECT_TRUE(VecNear(button.transform().localScale(), glm::vec3(1.0f)));
}

}  // namespace
