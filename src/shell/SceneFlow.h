#pragma once
// Every move between the game's scenes, one function per transition, and the facts they
// turn on: the scene names and the stored level from which the home map is open. The
// components that end a level or start one only announce it; the scene builders connect
// those announcements to the functions here, so the rules live in one place.

#include <string_view>

class CrossSceneState;
class LoadingScreen;

class SceneFlow {
 public:
  static constexpr std::string_view kSplashScene = "Splash";  // the first scene of a run
  static constexpr std::string_view kGameplayScene = "Gameplay";
  static constexpr std::string_view kHomeScene = "Home";
  static constexpr std::string_view kEditorScene = "editor";  // the level editor (--scene editor)
  static constexpr std::string_view kDailyScene = "DailyChallenge";  // the level of the day
  // From this stored "LevelNo" on the home map is open; below it the player goes from
  // level to level.
  static constexpr int kFirstHomeLevel = 10;

  // Whether the home map is open at stored level `levelNo` (the stored "LevelNo" when
  // not given).
  static bool HomeMapOpen(int levelNo);
  static bool HomeMapOpen();

  // The splash is over: below the first home level straight into play, else the home
  // map, which loads unless it is already the scene showing the splash (`onHomeMap`).
  // Says whether play begins.
  static bool FromSplash(bool onHomeMap);
  // The win screen is done: the next level while the home map is still closed and the
  // game holds that level, else the home map (whose play button says what comes next).
  static void AfterWin(bool nextLevelHeld);
  // The player gave up the level: the home map (`toHome`, once it is open) or the same
  // level again (the level of the day again, when that was played).
  static void AfterGiveUp(bool toHome);
  // Out of lives in a level, the player goes home.
  static void OutOfLives();
  // Play on the home map: the next level loads behind the loading overlay.
  static void Play(LoadingScreen& loading);
  // Whether a level is on screen: the game's music stays off there.
  static bool InLevel();
  // The level of the day, from the home map; its win leads back there.
  static void PlayDaily();
  // Whether the level on screen is the level of the day.
  static bool InDaily();
  // The editor's play: the level scene, which the editor has registered with its level.
  // While that level is played, its end (a win, giving up, no lives left) goes back to the
  // editor instead of the next level or the home map; a retry plays it again.
  static void PlayFromEditor();

 private:
  static void Load(std::string_view scene);
  // Whether the level on screen was started from the editor.
  static bool FromEditor();
  static void BackToEditor();
};
