#pragma once
// The time limit of a level whose file carries one: minutes and seconds with a clock
// hand that turns with the seconds, a warning over the last 10 seconds (the text pulses
// in the warning colour and swells, a tick each second, and from 4 seconds the tick-tock
// "Timer", once a level), and when time is up a popup that sells 45 more seconds for coins
// or a rewarded ad. Runs in game time, so it stops while the game does.

#include "platform/Color.h"
#include "platform/GameObject.h"
#include "state/SingletonComponent.h"

namespace engine {
class Text;
}
class AdsController;
class HostedServices;
struct LevelData;
class UIManager;
class Wallet;

class CountDownTimer : public SingletonComponent<CountDownTimer> {
 public:
  static constexpr int kExtraTimePrice = 150;
  static constexpr float kExtraTime = 45;     // seconds bought or rewarded (set, not added)
  static constexpr float kWarningTime = 10;   // seconds left when the warning starts
  static constexpr float kTickTockTime = 4;   // seconds left when "Timer" takes over the ticks

  // Adds the countdown of `level` to `holder` when the level carries one; null otherwise.
  static CountDownTimer* AddForLevel(engine::GameObject& holder, const LevelData& level);

  engine::Ref<UIManager> hud;  // handed in by the scene builder
  // The hard-level banner (may be none): while it shows, the board is hidden and the clock waits.
  engine::Ref<engine::GameObject> hardLevelBanner;
  engine::Ref<Wallet> wallet;  // pays for extra time
  // Run-wide services, handed in by the scene builder; each is skipped when missing.
  engine::Ref<AdsController> ads;            // extra time by rewarded ad
  engine::Ref<const HostedServices> remote;  // whether ads are on
  engine::Ref<engine::Text> TimerText;
  engine::Ref<engine::GameObject> Watcharrow;  // the clock hand, turned by its transform
  // Running. The win screen clears it for good; the shop clears it while open and sets it
  // again on closing, which pauses the countdown.
  bool istimer = false;
  engine::Ref<engine::GameObject> timeOverPopUp;
  engine::Ref<engine::GameObject> watchadsBtn;  // the popup's rewarded-ad button
  engine::Color warningColor{1, 0, 0, 1};        // what the text pulses to

  float remainTime() const { return RemainTime; }

  // Shows the time left on the text and the hand, with the warning when it is short.
  void UpdateTimerUI();
  // Opens the time-over popup with the coin and lives counters on it; closing puts them back.
  void TimeOverOpen();
  void TimeOverClose();
  // Buys kExtraTime seconds for kExtraTimePrice coins; short of coins, offers the shop.
  void keepplaying();
  // Asks for a rewarded ad paying the extra time; `Loading` is the button's loading indicator.
  void WatchadsTopurchase(engine::GameObject* Loading);
  // The rewarded ad paid out: kExtraTime seconds more.
  void OncallBackReward();

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void Resume();
  void ShowWarning();

  float RemainTime = 0;
  float TimerInterval = 180;  // seconds at the start
  bool Timersound = false;    // the warning sound has played in this level
  int tickedSecond = 0;       // the whole second last ticked, counted up from the end
};
