// App-open ads: shown when the app comes back to the foreground while the ad is less than
// four hours old; an older one is replaced by a new load instead; what the home map opens
// on arrival waits for one to close. The window's focus and minimise events stand for the
// phone's app switches.

#include <SDL.h>
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "home/Home_Screen.h"
#include "platform/LogCapture.h"
#include "scenes/HomeScene.h"
#include "state/CrossSceneState.h"

namespace {

using engine::ads::AppState;

class AppOpenTest : public AdsTest {
 protected:
  void SetUp() override {
    Set(engine::ads::setting::SkipSeconds, "0");
    Initialise();
  }

  // Away for a frame at least (a flip within one frame's events is no trip), and long
  // enough on the clock to be a return.
  void SwitchAwayAndBack() {
    Sdk().appState().Post(AppState::Background);
    Frames(1);
    now += AppOpenAdController::kLeastAway;
    Sdk().appState().Post(AppState::Foreground);
    Frames(1);
  }
};

TEST_F(AppOpenTest, AReturnShowsTheAdUntilItIsFourHoursOld) {
  struct Case {
    std::chrono::minutes sinceLoad;
    bool shown;
  };
  for (const Case c : {Case{std::chrono::minutes{1}, true}, Case{std::chrono::minutes{239}, true},
                       Case{std::chrono::minutes{240}, false}, Case{std::chrono::minutes{300}, false}}) {
    // A new load in each round starts the age again from the present `now`, so the cases do not
    // add up: the 239-minute case is measured from its own load, not from the minute before it.
    AppOpen().LoadAd();
    Frames(1);
    const auto loaded = AppOpen()._appOpenAd;
    ASSERT_TRUE(loaded);
    // With the limit at 240 minutes, an ad 239 minutes old still shows and one of exactly 240
    // minutes does not.
    EXPECT_EQ(AppOpen()._expireTime, now + AppOpenAdController::TIMEOUT);
    now += c.sinceLoad;
    SwitchAwayAndBack();
    EXPECT_EQ(View() != nullptr, c.shown) << c.sinceLoad.count() << " min";
    if (View()) {
      Frames(1);
      Tap("AdClose");
    }
    Frames(2);
    ASSERT_TRUE(AppOpen()._appOpenAd) << "a new ad follows a show and an expiry alike";
    EXPECT_NE(AppOpen()._appOpenAd, loaded);
  }
}

TEST_F(AppOpenTest, OnlyAChangeOfStateCountsAndEachIsLogged) {
  LogCapture log;
  Sdk().appState().Post(AppState::Foreground);  // already in the foreground
  Frames(1);
  Sdk().appState().Post(AppState::Background);  // lost and gained within one frame: no trip
  Sdk().appState().Post(AppState::Foreground);
  Frames(1);
  EXPECT_EQ(View(), nullptr);
  Sdk().appState().Post(AppState::Background);
  Sdk().appState().Post(AppState::Background);
  Frames(1);
  EXPECT_EQ(View(), nullptr);
  now += AppOpenAdController::kLeastAway;
  Sdk().appState().Post(AppState::Foreground);
  Frames(1);
  EXPECT_NE(View(), nullptr);
  const std::string text = log.text();
  EXPECT_NE(text.find("App State changed to : Background"), std::string::npos);
  EXPECT_EQ(text.find("App State changed to : Background"), text.rfind("App State changed to : Background"));
  EXPECT_NE(text.find("App State changed to : Foreground"), std::string::npos);
  EXPECT_NE(text.find("Showing app open ad."), std::string::npos);
}

// The focus a window loses and regains while it starts up is no return to the app: only a
// stay in the background of kLeastAway or more brings the ad.
TEST_F(AppOpenTest, OnlyAStayAwayIsAReturn) {
  for (const auto away : {std::chrono::seconds{0}, std::chrono::seconds{1}, AppOpenAdController::kLeastAway}) {
    SCOPED_TRACE(away.count());
    Sdk().appState().Post(AppState::Background);
    Frames(1);
    now += away;
    Sdk().appState().Post(AppState::Foreground);
    Frames(1);
    EXPECT_EQ(View() != nullptr, away >= AppOpenAdController::kLeastAway);
  }
}

// Within the remote gap after another full-screen ad a return shows none.
TEST_F(AppOpenTest, NoneFollowsAnInterstitialWithinTheGap) {
  Remote().isAdActive = true;
  Remote().adCounter = 1;
  Remote().adGapSeconds = 90;
  Ads().show_interstitialAd();
  Frames(1);
  ASSERT_NE(View(), nullptr);
  Tap("AdClose");
  Frames(2);
  Wait(60.0);
  SwitchAwayAndBack();
  EXPECT_EQ(View(), nullptr) << "60 s after the interstitial";
  Wait(30.0);
  SwitchAwayAndBack();
  EXPECT_NE(View(), nullptr) << "90 s after it";
}

TEST_F(AppOpenTest, WindowEventsStandForAppSwitches) {
  struct Case {
    Uint32 type;
    Uint8 windowEvent;
    std::optional<AppState> state;
  };
  for (const Case c :
       {Case{SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, AppState::Background},
        Case{SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, AppState::Background},
        Case{SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, AppState::Foreground},
        Case{SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, AppState::Foreground},
        Case{SDL_APP_DIDENTERBACKGROUND, 0, AppState::Background},
        Case{SDL_APP_DIDENTERFOREGROUND, 0, AppState::Foreground},
        Case{SDL_WINDOWEVENT, SDL_WINDOWEVENT_MOVED, std::nullopt}, Case{SDL_MOUSEBUTTONDOWN, 0, std::nullopt}}) {
    SDL_Event event{};
    event.type = c.type;
    // SDL_Event is a union, so the window field is written for window events alone and the other
    // types keep their zeroed contents.
    if (c.type == SDL_WINDOWEVENT) event.window.event = c.windowEvent;
    EXPECT_EQ(engine::ads::AppStateOf(event), c.state) << c.type << "/" << int(c.windowEvent);
  }
}

TEST_F(AppOpenTest, TheCountdownHoldsWhileTheAppIsAway) {
  Set(engine::ads::setting::RewardSeconds, "1");
  Ads().show_RewardAd("Undo", 0, nullptr);
  Frames(1);
  ASSERT_NE(View(), nullptr);
  Sdk().appState().Post(AppState::Background);
  // Five seconds away is five times the countdown, yet none of it counts; one second after the
  // return is enough to finish it.
  Wait(5.0);
  EXPECT_FALSE(View()->countdownOver());
  // This is the ad that SetUp loaded; it stays held behind the rewarded one.
  EXPECT_EQ(AppOpen()._appOpenAd->IsShowing(), false);
  Sdk().appState().Post(AppState::Foreground);
  Frames(1);
  EXPECT_FALSE(AppOpen()._appOpenAd->IsShowing()) << "one full-screen ad at a time";
  Wait(1.0);
  EXPECT_TRUE(View()->countdownOver());
}



TEST_F(AppOpenTest, TheBuildTutorialOfTheFirstArrivalWaitsForTheAdToClose) {
  // The first arrival on the home map, from a won level; the player leaves the app and comes
  // back while the won screws fly.
  engine.scenes().Register(std::string(kHomeSceneName), BuildHomeScene);
  Manager::PrefManager::SetInt("LevelNo", 10);
  Manager::PrefManager::SetInt("Screw", 132);
  if (!CrossSceneState::Inst()) engine::GameObject::Create("CrossSceneState").AddComponent<CrossSceneState>();
  CrossSceneState::Inst()->splashlodel = true;
  CrossSceneState::Inst()->LevelScrew = 24;
  engine.scenes().LoadScene(std::string(kHomeSceneName));
  Frames(30);
  Home_Screen& home = *Home_Screen::Inst();
  ASSERT_TRUE(home.flying());
  SwitchAwayAndBack();
  ASSERT_NE(View(), nullptr);
  Wait(5);
  EXPECT_FALSE(home.flying());
  EXPECT_FALSE(home.tutorialscreen->activeSelf()) << "not opened under the advertisement";
  Tap("AdClose");
  Frames(2);
  EXPECT_TRUE(home.tutorialscreen->activeSelf()) << "opened once the advertisement is closed";
}

}  // namespace
