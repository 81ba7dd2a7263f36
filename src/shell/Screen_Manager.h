#pragma once
// The navigator of the home scene: a table from ScreenType to the panel or popup of each
// entry, shown and hidden on request; the three-tab bottom bar (Shop, Home, Leaderboard
// from left to right) whose pages slide by the canvas width; the splash overlay once per
// run; the frame-rate tier; a floating message and the squash of a pressed button. Every
// panel is built by the scene and handed over; the code never creates one.
//
// An entry whose screen is not built yet (its panel left unset) is part of the table all
// the same; showing it logs and does nothing, and the scene leaves its buttons out.
//
// What it does not own it announces: onClickFeedback at each tab press (the scene plays
// the click sound and haptic), onStarted when the bar is laid out (the scene starts the
// music), onSplashDone when the splash overlay's time is up (after the scene flow has gone
// into the first levels or the overlay has hidden).

#include <map>
#include <string>

#include <glm/glm.hpp>

#include "platform/Engine.h"
#include "platform/Routine.h"
#include "platform/Signal.h"
#include "state/SingletonComponent.h"

namespace engine {
class RectTransform;
}  // namespace engine
class CrossSceneState;
class PopupStack;

enum class ScreenType { HomeScreen = 0, Shop = 1, Spin = 2, SettingScreen = 3, DailyRewards = 4, Leaderboard = 5, Loading = 7, rate_us = 8 };

class Screen_Manager : public SingletonComponent<Screen_Manager> {
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;
  using RectRef = engine::Ref<engine::RectTransform>;

  // --- scene data ---
  ObjectRef HomeScreen;
  ObjectRef LeaderboardGuild;  // the guide pointing at the leaderboard tab
  ObjectRef Splashscreen;
  ObjectRef SettingScreen;
  ObjectRef DailyRewards;
  ObjectRef Shop;
  ObjectRef Spin;
  ObjectRef Leaderboard;
  ObjectRef LoadingScreen;
  ObjectRef Rate_us;
  engine::Template displayMsg;  // the floating message: its first text child gets the text
  RectRef homePanel, shopPanel, leaderboardPanel;
  RectRef canvasRectTransform;  // its width is the slide distance
  ObjectRef HomeIcon, Hometxt, HomeSelected;
  ObjectRef ShopIcon, Shoptxt, ShopSelected;
  ObjectRef LbIcon, Lbtxt, LbSelected;
  engine::Ref<CrossSceneState> runState;  // holds whether the splash has been shown in this run
  engine::Ref<PopupStack> popups;         // the scene's: the side screens open and close through it

  // --- run-time state ---
  ScreenType currentScreen = ScreenType::HomeScreen;
  ScreenType previousScreen = ScreenType::HomeScreen;
  std::map<ScreenType, ObjectRef> screenDictionary;
  glm::vec2 homePosition{0.0f}, shopPosition{0.0f}, leaderboardPosition{0.0f};
  ObjectRef lastSelectedIcon, lastSelectedText, lastSelected;

  // --- announcements ---
  engine::Signal<> onClickFeedback;
  engine::Signal<> onStarted;
  engine::Signal<> onSplashDone;

  // Activates the entry's panel (a popup of the scene's stack opens through it); with
  // Hidelastscreen, first hides the panel last shown that way (even when it is this one)
  // and remembers this one as it.
  void ShowScreen(ScreenType screenType, bool Hidelastscreen);
  void HideScreen(ScreenType screenType);
  void OnHomeButtonClick();
  void OnShopButtonClick();
  void OnLeaderboardButtonClick();
  void AnimateSelection(engine::GameObject* icon, engine::GameObject* text, engine::GameObject* selected);
  // A copy of displayMsg under this object showing `s`, gone after 2 seconds.
  void showDispalyMsg(const std::string& s);
  // Squash and stretch: completes every running tween on the transform, then three 0.1 s
  // scale steps.
  static void BtnAnim(engine::Transform& btntransform);
  void SetQualityBasedOnDevice();

  // The tab selected last: HomeScreen, Shop or Leaderboard (HomeScreen before any).
  ScreenType selectedTab() const;
  // The canvas width W the pages slide by.
  float SlideWidth() const;
  // The splash overlay: after 3 seconds, into the first levels while the home map is
  // closed (SceneFlow::FromSplash), else the overlay hides.
  engine::Routine SplashRoutine();

 protected:
  // Replaces the base registration: Inst() finds the navigator by searching.
  void Awake() override;
  void Start() override;

 private:
  void SlideTo(glm::vec2 home, glm::vec2 shop, glm::vec2 leaderboard);
};
