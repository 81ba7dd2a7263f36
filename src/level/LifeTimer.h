#pragma once
// The player's lives: at most five, one more every half hour of real time, also while the
// app is closed (the countdown is saved with the moment it was saved at), an optional
// infinite-lives period, and two ways to a life at once: coins or a rewarded ad. Each
// screen with a lives panel carries one; it restores the saved countdown when it starts,
// so the countdown carries over between screens and app runs.
//
// Time never runs backwards here: a saved moment later than now (the device clock was
// moved back) counts as no time passed, so it neither adds to the countdown nor to an
// infinite-lives period.

#include <functional>
#include <string>

#include "platform/GameObject.h"
#include "platform/Signal.h"
#include "state/DateTimeText.h"
#include "state/SingletonComponent.h"

namespace engine {
class Text;
}
class AdsController;
class CrossSceneState;
class HostedServices;
class Wallet;

// Lengths of an infinite-lives period, in seconds.
enum class InfiniteLifeDurationOptions : int { OneHour = 3600, ThreeHours = 10800, SixHours = 21600 };

class LifeTimer : public SingletonComponent<LifeTimer> {
 public:
  static constexpr int kRefillPrice = 245;

  engine::Ref<Wallet> wallet;  // pays for a refill
  // Run-wide services, handed in by the scene builder; each is skipped when missing.
  engine::Ref<AdsController> ads;            // a life by rewarded ad
  engine::Ref<CrossSceneState> runState;     // the screws won, forgotten on the way home
  engine::Ref<const HostedServices> remote;  // whether ads are on
  engine::Ref<engine::Text> OutOfLifeTimer;  // the countdown label
  engine::Ref<engine::Text> RemainingLives;  // the lives counter
  float RemainTime = 0;                      // seconds until the next life
  float InfiniteLivesDuration = 0;           // seconds left of the infinite-lives period
  bool isInfiniteLivesActive = false;
  engine::Ref<engine::GameObject> watchadsBtn;  // gets a life by rewarded ad
  // The level's note that this attempt is the last: shown while no life is left to give up.
  engine::Ref<engine::GameObject> LastTry;

  // --- announcements ---
  // Out of lives, the player leaves the level for the home map.
  engine::Signal<> onLeave;

  // The wall clock the saved moment is measured against; tests replace it. Empty means
  // the system clock.
  static inline std::function<DateTime()> Clock;
  static DateTime Now();

  int maxLife() const { return MaxLife; }

  // No life is left to give up and none are infinite: leaving a level needs a life first.
  bool NoLifeToGive() const;
  // Shows the countdown (or "Full", or the infinite period), the lives count and the
  // last-try note.
  void UpdateTimerUI();
  // The same on any pair of labels (a popup's, the shop's); null ones are skipped.
  void DrawTimerTexts(engine::Text* countdown, engine::Text* counter) const;
  // Stores the countdown, the infinite period and the moment now, and flushes the store.
  void SaveLifeData();
  // Restores the saved state and credits the lives the time since the save brought.
  void LoadLifeData();
  void ClearLastSavedTime();
  // Buys one life for kRefillPrice coins, even above the cap; short of coins, the wallet
  // announces it (the scene offers the shop).
  void Refill();
  // Asks for a rewarded ad paying a life; `Loading` is the button's loading indicator.
  void RefillLives(engine::GameObject* Loading);
  // Infinite lives for `duration` (replacing what is left), with the lives topped up.
  void ActivateInfiniteLives(InfiniteLifeDurationOptions duration);
  // Adds `seconds` of infinite lives to what is left of the period (a bought period never
  // cuts one already running short), with the lives topped up.
  void AddInfiniteLives(float seconds);
  // Leaves the level from the out-of-lives popup for the home map (onLeave); no life is
  // spent.
  void closeToHome();

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void Regenerate(float dt);
  void RunInfiniteLives(float dt);

  int MaxLife = 5;
  float TimerInterval = 1800;  // seconds per life
};
