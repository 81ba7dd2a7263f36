#pragma once
// The main screen of the home scene, over the home map: the coin and screw balances, the
// flight of the screws won in the last level into the screw counter, Play (announced, with
// the loading overlay shown, while a life remains and a level is left to play), the
// rate-us and build-tutorial checks after a win, and the buttons of the side screens: the
// daily-reward button carries a badge while today's gift waits, and the daily rewards open
// by themselves on the first home visit of a new calendar day.
//
// What lies outside the home layer it reaches through references the scene hands it (the
// navigator, the toast, the run-wide state, the hosted services and the sound manager);
// its popups open through the scene's popup stack.

#include <functional>
#include <string>

#include "platform/Engine.h"
#include "platform/Routine.h"
#include "platform/Signal.h"
#include "state/SingletonComponent.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class CrossSceneState;
class HostedServices;
class MapManagment;
class Screen_Manager;
class SoundManager;
class ToastManager;

class Home_Screen : public SingletonComponent<Home_Screen> {
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;
  static constexpr int kLastLevel = 150;

  // --- scene data ---
  engine::Ref<engine::Text> CoinTxt, ScrewTxt;
  engine::Template screwTemplate;               // one flying screw, 1 x 1 canvas units at scale 1
  ObjectRef TargetScrewBox;                     // the screw counter's icon
  ObjectRef genrateHolder;                      // where the won screws appear
  ObjectRef loadingscreen;                      // the loading overlay
  engine::Template SparkEffect;
  ObjectRef ScrewOverLay;  // dims the screen while the screws fly
  ObjectRef ScrewBox;      // the screw counter group, lifted above the overlay meanwhile
  ObjectRef Mid_Bar, PlayBtn, BuildBtn, BottumBar;
  engine::Ref<engine::Button> playButton;  // the button on PlayBtn
  ObjectRef addmorelife;                   // the out-of-lives popup
  ObjectRef rateus;                        // the rate-us popup
  ObjectRef tutorialscreen, handanimation;
  engine::Ref<MapManagment> map;
  engine::Ref<Screen_Manager> screens;
  engine::Ref<ToastManager> toast;
  engine::Ref<CrossSceneState> runState;  // the screws won in the last level
  engine::Ref<HostedServices> remote;     // the rate-us values of the remote configuration
  engine::Ref<SoundManager> sound;        // whether rate-us has been asked in this run
  ObjectRef dailyBadge;                   // on the daily-reward button
  // Whether the game holds level n (scene data: the shipped level files); unset, every
  // level up to kLastLevel is taken to exist.
  std::function<bool(int)> hasLevel;

  // --- announcements ---
  // Play was pressed and the next level may load (the scene flow loads it).
  engine::Signal<> onPlay;

  // Writes Coin and Screw into the counters, and shows the daily badge while a gift waits.
  void Update_Ui();
  void Onplay();
  void OnSpin();
  void OnDailyReward();
  void OnSetting();
  engine::Routine ScrewAnimation(int totalScrew);
  void checktutorial();
  void checkrateus(int crrLevel_);
  // Opens the daily rewards when a calendar day has begun since the track was last looked
  // at and no popup is open (the track's own check then moves the day on, so once a day).
  void checkdailyreward();

  // Whether the reward flight is running.
  bool flying() const { return flying_; }

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  // Keeps the badge right across midnight while the home screen stays open.
  engine::Routine WatchDailyBadge();

  float AnimationDuration = 0.8f;
  float DelayBetweenCoins = 0.08f;
  bool flying_ = false;
};
