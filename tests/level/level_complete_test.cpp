// The win screen: the screws it credits and counts up, the multiplier under the sweeping
// indicator, the coins that fly one by one into the HUD counter, the scene that follows,
// and that one screen pays out once however fast the claims come.

#include "level/Level_Complete.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/InterstitialAdController.h"
#include "ads/RewardedAdController.h"
#include "level/UIManager.h"
#include "online/HostedServices.h"
#include "platform/Settings.h"
#include "platform/TempFolder.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/HouseAdView.h"
#include "platform/ads/MobileAds.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "app/Automation.h"
#include "puzzle/LevelLoader.h"
#include "puzzle/PlankLevel.h"
#include "puzzle/PuzzleFixture.h"
#include "scenes/CompletionScreen.h"
#include "scenes/GameplayWiring.h"
#include "scenes/HomeScene.h"
#include "shell/SceneFlow.h"
#include "shell/ToastManager.h"
#include "state/CrossSceneState.h"
#include "state/GeneralDataManager.h"
#include "state/Wallet.h"

namespace {

// Drives the real win screen on a one-box level, in fixed steps of 0.02 s, and checks what the
// player sees against the stored balances. A test calls Open to build and wire the screen, then
// Win to complete the level, and then presses claims or lets frames pass while it watches the
// indicator, the flying coins and the store. The helpers reach the screen through one reference,
// which empties when the screen is destroyed, so they may be used only after Open and while the
// screen exists. Several tests run Open again for each case, so the store and the event log carry
// over between rounds and are reset or compared with a baseline.
class LevelCompleteTest : public PuzzleTest {
 protected:
  // Members are initialised in declaration order, so `events` must stay declared above
  // `analytics`: the folder has to exist before its path is handed to the module.
  LevelCompleteTest() : analytics(engine.AddModule(std::make_unique<engine::Analytics>(events.path()))) {
    // A win may lead to the home map, so that scene has to be known before any test leaves the
    // screen.
    engine.scenes().Register(std::string(kHomeSceneName), BuildHomeScene);
  }

  // Plays a one-box level whose win shows the screen, stored "LevelNo" being `levelNo`.
  void Open(int levelNo = 0) {
    // The level is started first because the HUD, board and wallet used below are looked up in the
    // running scene.
    PlayLevelText(PlankLevel({{"Red"}}, {{"Red"}, {"Red"}}));
    Manager::PrefManager::SetInt("LevelNo", levelNo);
    UIManager& hud = *UIManager::Instance();
    panel = &BuildCompletionScreen(*hud.topbar->transform().parent(), hud.CoinPanel.get());
    // The board shows this panel on a win, so it must be set before Win is called.
    Board().CompletePanel = panel;
    Screen().board = &Board();  // as the scene's wiring hands them
    Screen().hud = &hud;
    Screen().wallet = engine::FindObjectOfType<Wallet>();
    HandServices(Screen());
    // Leaving goes through the game's own scene flow, which lets the tests check the scene that
    // really follows.
    Screen().onLeave.Connect(Screen(), [](bool nextLevelHeld) { SceneFlow::AfterWin(nextLevelHeld); });
  }

  // Wins with `screws` sorted; the screen starts in the frame after.
  Level_Complete& Win(int screws = 2) {
    // The count is written straight to the board instead of sorting screws, so a test can win with
    // 0 or 12 on a level that holds two.
    Board().levelScrew = screws;
    Board().LevelComplete();
    Frames(1);
    return Screen();
  }

  // Dereferences the panel unchecked; ask ScreenGone first once a claim may have closed the
  // screen.
  Level_Complete& Screen() { return *panel->GetComponent<Level_Complete>(); }
  float BarWidth() { return Screen().multiplierBar->rect().width(); }
  // Puts the indicator at `fraction` of the bar (0 left end, 1 right end) and reads it.
  void PointAt(float fraction) {
    // The indicator's local x is 0 in the middle of the bar, so fraction 0.25 becomes a quarter of
    // the width to the left. The reward is then read directly, with no frame in between in which
    // the sweep could move the indicator on.
    engine::Transform& indicator = Screen().multiplierIndicator->transform();
    glm::vec3 p = indicator.localPosition();
    p.x = (fraction - 0.5f) * BarWidth();
    indicator.SetLocalPosition(p);
    Screen().CheckForMultiplierStop();
  }
  // Each flying coin is a child of this holder and leaves it on landing, so the child count is the
  // number still in the air.
  int CoinsInFlight() { return Screen().genrateHolder->transform().childCount(); }
  bool ScreenGone() { return !panel; }
  const std::string& HudCoins() { return UIManager::Instance()->Coins->text(); }

  // The scene's ad components with one rewarded and one interstitial ad loaded,
  // interstitials switched on and shown at every request, and a rewarded ad that pays
  // after 0.2 s.
  void LoadAds() {
    // 0.2 s is ten frames, so a test can wait for the reward in a short RunUntil.
    engine.settings().Set(engine::ads::setting::RewardSeconds, "0.2");
    HostedServices::Inst()->isAdActive = true;
    engine::ads::MobileAds::Initialize([](auto) {});
    Frames(2);
    RewardedAdController::Inst()->LoadAd();
    InterstitialAdController::Inst()->LoadAd();
    Frames(2);
  }

  // Counts over the whole log, earlier rounds included, so a caller compares two readings rather
  // than trusting one.
  int Interstitials() {
    int shown = 0;
    // Each comparison adds 0 or 1 to the sum.
    for (const nlohmann::json& e : Events())
      shown += e["name"] == "ad_impression" && e["params"]["ad_type"] == "Interstitial";
    return shown;
  }

  // Reads the log afresh on every call, one JSON object a line; a line that doesn't parse throws
  // and fails the test.
  std::vector<nlohmann::json> Events() {
    std::vector<nlohmann::json> out;
    std::ifstream in(analytics.eventsFile());
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }

  TempFolder events;
  engine::Analytics& analytics;
  // Becomes empty when the object is destroyed, which is how ScreenGone notices the end of the
  // screen.
  engine::Ref<engine::GameObject> panel;
};

// The plain claim is 10 coins and the bar has four equal segments of x1.5, x2, x2.5 and x3, hence
// 15, 20, 25 and 30.
TEST_F(LevelCompleteTest, EachSegmentOfTheBarPaysItsMultiple) {
  Open();
  Win();
  struct Case {
    float fraction;
    int reward;
  };
  // A border belongs to the segment on its right: 0.25 already pays 20. Positions beyond either
  // end, -0.2 and 1.2, pay as the end segments do.
  for (const Case c : {Case{0.0f, 15}, Case{0.2f, 15}, Case{0.25f, 20}, Case{0.4f, 20}, Case{0.6f, 25}, Case{0.8f, 30},
                       Case{1.0f, 30}, Case{-0.2f, 15}, Case{1.2f, 30}}) {
    PointAt(c.fraction);
    EXPECT_EQ(Screen().reward, c.reward) << c.fraction;
    EXPECT_EQ(Screen().AdsCoinText->text(), "+" + std::to_string(c.reward)) << c.fraction;
    EXPECT_EQ(Screen().GetItCoinText->text(), "+10") << c.fraction;
  }
}

// One sweep takes 50 frames, or 1 s, so there and back fits in the 100 frames of the loop.
TEST_F(LevelCompleteTest, TheIndicatorSweepsFromEndToEndAndBackWithTheReward) {
  Open();
  Win();
  const float half = BarWidth() * 0.5f;
  auto x = [&] { return Screen().multiplierIndicator->transform().localPosition().x; };
  EXPECT_NEAR(x(), -half, half * 0.01f) << "starts at the left end";
  EXPECT_EQ(Screen().reward, 15);
  std::vector<int> seen;
  for (int frame = 1; frame <= 100; ++frame) {
    Frames(1);
    // Only changes are kept, so `seen` lists the segments in the order they were crossed, however
    // many frames each lasted.
    if (seen.empty() || seen.back() != Screen().reward) seen.push_back(Screen().reward);
    // The sweep began one frame before the loop.
    if (frame == 24) EXPECT_NEAR(x(), 0.0f, half * 0.01f) << "in the middle half way";
    if (frame == 49) EXPECT_NEAR(x(), half, half * 0.01f) << "at the right end after one sweep";
    if (frame == 99) EXPECT_NEAR(x(), -half, half * 0.01f) << "back at the left end";
  }
  // 30 appears once because the indicator turns round inside the last segment.
  EXPECT_EQ(seen, (std::vector<int>{15, 20, 25, 30, 25, 20, 15}));
}

TEST_F(LevelCompleteTest, ThePlainClaimFliesTenCoinsCountingTheCounterUpToTheStoredBalance) {
  Open();
  GeneralDataManager::Coin(100);
  // Setting the coins changes the store only; the counter must be redrawn to start the count from
  // 100.
  UIManager::Instance()->UpdateUi();
  Level_Complete& screen = Win();
  EXPECT_EQ(GeneralDataManager::Coin(), 110) << "stored at the win, before anything flies";
  EXPECT_EQ(HudCoins(), "100");
  screen.claim->onClick.Invoke();
  EXPECT_EQ(CoinsInFlight(), 10);
  EXPECT_FALSE(screen.claim->interactable());
  EXPECT_FALSE(screen.claim2x->interactable());
  EXPECT_TRUE(screen.starsoncoin->activeSelf());

  std::vector<std::string> shown{HudCoins()};
  // ScreenGone is asked first because counting the coins needs the panel to exist.
  while (!ScreenGone() && CoinsInFlight() > 0) {
    Frames(1);
    ASSERT_EQ(GeneralDataManager::Coin(), 110) << "the flight only shows what is stored";
    EXPECT_EQ(std::to_string(UIManager::Instance()->Coinvalues), HudCoins());
    if (shown.back() != HudCoins()) shown.push_back(HudCoins());
  }
  // Ten coins worth one each: the counter passes through every value from 100 to 110, with no jump
  // and none repeated.
  EXPECT_EQ(shown,
            (std::vector<std::string>{"100", "101", "102", "103", "104", "105", "106", "107", "108", "109", "110"}));
  EXPECT_EQ(GeneralDataManager::Coin(), 110);
  ASSERT_FALSE(ScreenGone()) << "the screen waits after the last landing";
  ASSERT_TRUE(RunUntil([&] { return ScreenGone(); }, 200));
  EXPECT_EQ(GeneralDataManager::Coin(), 110);
}

// The win adds one before the choice is made, so a stored 8 becomes 9 and goes on to the next
// level, while 9 becomes 10 and goes to the map. With no next level in the folder, even a low
// number goes home.
TEST_F(LevelCompleteTest, BelowLevelTenTheNextLevelFollowsFromTenTheHomeMap) {
  struct Case {
    int levelNo;  // stored before the win, which adds one
    bool nextHeld;  // whether the level folder holds the next level
    const char* next;
  };
  for (const Case c : {Case{0, true, "Gameplay"}, Case{8, true, "Gameplay"}, Case{9, true, "Home"},
                       Case{14, true, "Home"}, Case{3, false, "Home"}}) {
    // Adding 100 and dropping the first digit pads the number to two digits: a stored 0 gives 101
    // and so level_01.json, 9 gives 110 and level_10.json.
    if (c.nextHeld)
      std::ofstream(levels / ("level_" + std::to_string(100 + c.levelNo + 1).substr(1) + ".json"))
          << PlankLevel({{"Red"}}, {{"Red"}, {"Red"}});
    Open(c.levelNo);
    Win().OnNext();
    ASSERT_TRUE(RunUntil([&] { return ScreenGone(); }, 300)) << c.levelNo;
    Frames(1);
    EXPECT_EQ(engine.scenes().activeScene().name(), c.next) << c.levelNo;
    EXPECT_EQ(Manager::PrefManager::GetInt("LevelNo", -1), c.levelNo + 1);
  }
}

// Past the last level the game holds, the home screen's play button stays at home and
// says more levels are coming; a level it holds still loads.
TEST_F(LevelCompleteTest, PastTheLastLevelPlayStaysAtHome) {
  engine.scenes().Register(std::string(kGameplaySceneName), GameplaySceneBuilder(ShippedLevelFolder()));
  // The stored number counts from 0, so with 20 levels 19 is the last one held and 20 is already
  // past the end.
  const int shipped = static_cast<int>(LoadLevelFolder(ShippedLevelFolder()).levels.size());
  Manager::PrefManager::SetInt("LevelNo", shipped);
  engine.scenes().LoadScene(std::string(kHomeSceneName));
  Automation automation(engine, kStep);
  automation.SetUp();
  automation.Execute("wait 3.2");  // the splash of the first arrival
  EXPECT_EQ(automation.Execute("click PlayBtn")["reached"], true);
  // Gives a scene change time to happen, so that still being at home means something.
  Frames(5);
  EXPECT_EQ(engine.scenes().activeScene().name(), "Home");
  EXPECT_EQ(ToastManager::Inst()->toastText->text(), " New Level Comming soon..");
  Manager::PrefManager::SetInt("LevelNo", shipped - 1);
  const nlohmann::ordered_json play = automation.Execute("click PlayBtn");
  EXPECT_EQ(play["reached"], true) << play.dump();
  automation.Execute("wait 2.2");  // through the loading screen
  EXPECT_EQ(engine.scenes().activeScene().name(), "Gameplay");
}

// LoadAds is not called here, so no rewarded ad can be ready.
TEST_F(LevelCompleteTest, WithoutAReadyAdTheRewardedClaimOnlyToasts) {
  Open();
  GeneralDataManager::Coin(5);
  Level_Complete& screen = Win();
  Frames(10);
  screen.claim2x->onClick.Invoke();
  ToastManager& toast = *ToastManager::Inst();
  EXPECT_EQ(toast.toastText->text(), "ad is not ready");
  EXPECT_EQ(toast.canvasGroup->alpha, 1.0f);
  const float before = screen.multiplierIndicator->transform().localPosition().x;
  Frames(5);
  EXPECT_NE(screen.multiplierIndicator->transform().localPosition().x, before) << "the indicator sweeps on";
  EXPECT_EQ(CoinsInFlight(), 0);
  EXPECT_TRUE(screen.claim->interactable());
  EXPECT_TRUE(screen.claim2x->interactable());
  // 100 frames are 2 s, enough for the toast's second and its fade.
  Frames(100);
  EXPECT_EQ(toast.canvasGroup->alpha, 0.0f) << "gone after its second and the fade";
  EXPECT_EQ(GeneralDataManager::Coin(), 15) << "the plain claim's coins were stored at the win";
}

// Both claims run through the same steps, so the plain one shows that an interstitial would have
// come had the rewarded claim not skipped it.
TEST_F(LevelCompleteTest, TheRewardedClaimPaysWhereTheIndicatorStoppedAndSkipsTheInterstitial) {
  for (const bool rewarded : {true, false}) {
    Open();
    LoadAds();
    // Emptied before the win, so the balance at the end is exactly what this screen paid.
    GeneralDataManager::Coin(0);
    Level_Complete& screen = Win();
    // The log still holds the impressions of the round before; only the difference counts.
    const int interstitials = Interstitials();
    int paid = 10;
    if (rewarded) {
      screen.claim2x->onClick.Invoke();
      Frames(1);
      auto x = [&] { return screen.multiplierIndicator->transform().localPosition().x; };
      const float stopped = x();
      // Taken once the indicator has stopped, since the amount depends on where that happened.
      paid = screen.reward;
      ASSERT_TRUE(RunUntil([&] { return CoinsInFlight() > 0; }, 100)) << "the ad pays out";
      EXPECT_EQ(CoinsInFlight(), paid);
      EXPECT_EQ(x(), stopped) << "the indicator stays where it stopped";
      engine::FindObjectOfType<engine::ads::HouseAdView>()->Close();
    } else {
      screen.claim->onClick.Invoke();
    }
    ASSERT_TRUE(RunUntil([&] { return ScreenGone(); }, 400)) << rewarded;
    // The reward takes the place of the plain 10 and isn't added to it: stopping on x1.5 leaves 15
    // in the store, not 25.
    EXPECT_EQ(GeneralDataManager::Coin(), paid) << rewarded;
    Frames(2);
    EXPECT_EQ(Interstitials() - interstitials, rewarded ? 0 : 1) << rewarded;
    if (auto* view = engine::FindObjectOfType<engine::ads::HouseAdView>()) view->Close();
  }
}

TEST_F(LevelCompleteTest, TheLevelsScrewsAreCreditedOnceAndCountedUp) {
  for (const int earned : {0, 12}) {
    Open();
    ASSERT_NE(CrossSceneState::Inst(), nullptr) << "the scene keeps the run's state";
    CrossSceneState& state = *CrossSceneState::Inst();
    // A value no win stores, so that the round earning 0 can tell a written 0 from one that was
    // there before.
    state.LevelScrew = -1;
    GeneralDataManager::Screw(40);
    GeneralDataManager::TotalScrew(300);
    Level_Complete& screen = Win(earned);
    EXPECT_EQ(GeneralDataManager::Screw(), 40 + earned) << earned;
    EXPECT_EQ(GeneralDataManager::TotalScrew(), 300 + earned) << earned;
    EXPECT_EQ(state.LevelScrew, earned);
    engine::Text& counter = *screen.screwScoreText;
    const engine::Color white = counter.color;
    Frames(100);
    EXPECT_EQ(counter.text(), std::to_string(earned)) << "counted up in 2 s";
    float yellowest = 1.0f;  // the blue channel, which the flash takes almost to 0
    // The flash is over in about a second, so the lowest blue is gathered frame by frame over 52
    // frames instead of being read at one guessed moment.
    for (int frame = 0; frame < 52; ++frame) {
      Frames(1);
      yellowest = std::min(yellowest, counter.color.b);
    }
    EXPECT_NEAR(yellowest, 0.015686275f, 0.01f) << "flashes yellow";
    EXPECT_EQ(counter.color, white) << "and back";
    // Switching the panel off and on enables the screen again, which must neither credit the
    // screws nor report the level a second time.
    panel->SetActive(false);
    panel->SetActive(true);
    Frames(2);
    EXPECT_EQ(GeneralDataManager::Screw(), 40 + earned) << "credited once: " << earned;
    engine::Destroy(&state.gameObject());
  }
  std::vector<int> completed;
  // Open stores level number 0 in both rounds and the report carries the number from before the
  // win, hence two zeros.
  for (const nlohmann::json& e : Events())
    if (e["name"] == "level_complete") completed.push_back(e["params"]["level_number"].get<int>());
  EXPECT_EQ(completed, (std::vector<int>{0, 0})) << "one report per screen";
}

// Invoking onClick directly passes by the buttons' interactable state, so it is the screen itself
// that has to refuse the second claim.
TEST_F(LevelCompleteTest, QuickRepeatedClaimsCollectOnce) {
  struct Case {
    const char* what;
    std::vector<const char*> presses;  // in one frame
    int paid;
  };
  const std::vector<Case> cases{
      {"claim twice", {"claim", "claim"}, 10},
      {"claim, then the ad's reward", {"claim", "reward"}, 10},
      {"the ad's reward, then claim", {"reward", "claim"}, 25},
      {"the ad's reward twice", {"reward", "reward"}, 25},
      {"claim, claim2x, claim", {"claim", "claim2x", "claim"}, 10},
  };
  for (const Case& c : cases) {
    Open();
    GeneralDataManager::Coin(0);
    Level_Complete& screen = Win();
    // 0.6 lies in the x2.5 segment, so the reward is 25. The presses follow in the same frame,
    // before the sweep can change it.
    PointAt(0.6f);
    for (const char* press : c.presses) {
      const std::string p = press;
      if (p == "claim") screen.claim->onClick.Invoke();
      if (p == "claim2x") screen.claim2x->onClick.Invoke();
      if (p == "reward") screen.OncallBackReward();
    }
    EXPECT_EQ(CoinsInFlight(), c.paid) << c.what;
    // After 0.2 s no coin has landed yet, so the count must still be the full amount; a second
    // payout would raise it.
    Frames(10);
    screen.claim->onClick.Invoke();  // again, while the coins fly
    screen.OncallBackReward();
    EXPECT_EQ(CoinsInFlight(), c.paid) << c.what;
    ASSERT_TRUE(RunUntil([&] { return CoinsInFlight() == 0; }, 300)) << c.what;
    EXPECT_EQ(GeneralDataManager::Coin(), c.paid) << c.what;
  }
}

// Whichever claim the player takes, the multiplier stops where it stands, and so does the
// amount on the rewarded button.
TEST_F(LevelCompleteTest, ThePlainClaimStopsTheIndicatorToo) {
  Open();
  Win();
  // Stops the sweep inside the bar, at about 42% of its width, where the button offers 20.
  Frames(20);
  Screen().OnNext();
  Frames(1);
  const float x = Screen().multiplierIndicator->transform().localPosition().x;
  const std::string amount = Screen().AdsCoinText->text();
  // A sweep left running would reach the right end and be back at about 76% by now, offering 30,
  // so both comparisons would notice it.
  Frames(40);
  EXPECT_EQ(Screen().multiplierIndicator->transform().localPosition().x, x);
  EXPECT_EQ(Screen().AdsCoinText->text(), amount);
}

// The needle is drawn before every multiplier's label, so passing one never hides it.
TEST_F(LevelCompleteTest, TheNeedlePassesUnderEveryMultipliersLabel) {
  Open();
  std::vector<std::string> order;  // the screen's objects in drawing order
  // Visits a parent before its children and siblings in their order, which is the order they are
  // drawn in.
  const std::function<void(const engine::Transform&)> walk = [&](const engine::Transform& t) {
    order.push_back(t.gameObject().name);
    for (int i = 0; i < t.childCount(); ++i) walk(*t.GetChild(i));
  };
  walk(panel->transform());
  // A name that isn't found gives the size of the list, which would pass for "drawn last"; the
  // ASSERT_LT checks rule that out before positions are compared.
  const auto at = [&](std::string_view name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
  ASSERT_LT(at("Needle"), static_cast<long>(order.size()));
  for (const char* label : {"Label x1.5", "Label x2", "Label x2.5", "Label x3"}) {
    ASSERT_LT(at(label), static_cast<long>(order.size())) << label;
    EXPECT_GT(at(label), at("Needle")) << label;
  }
}

// A win bursts into confetti behind the banner, and the empty waiting row leaves with the
// booster bar, so the banner lies over nothing of the level's.
TEST_F(LevelCompleteTest, AWinBurstsBehindTheBannerOverAClearedWaitingRow) {
  Open();
  Win();
  const engine::Transform& root = panel->transform();
  const engine::Transform* burst = nullptr;
  for (int i = 0; i < root.childCount(); ++i)
    if (root.GetChild(i)->gameObject().name.starts_with("WinBurst")) burst = root.GetChild(i);
  ASSERT_NE(burst, nullptr);
  EXPECT_GE(burst->childCount(), 20) << "pieces";
  // Among siblings the lower index is drawn first and so lies behind.
  EXPECT_LT(burst->GetSiblingIndex(), Screen().levelCompleteBanner->transform().GetSiblingIndex()) << "behind the banner";
  EXPECT_FALSE(UIManager::Instance()->middleBar->activeInHierarchy()) << "the waiting row";
  // The plain pointer would dangle once the burst is destroyed; the reference turns empty instead
  // and can still be tested after the 60 frames.
  engine::Ref<engine::GameObject> pieces(&burst->gameObject());
  Frames(60);
  EXPECT_FALSE(pieces) << "gone after its flight";
}

}  // namespace
