#pragma once
// The prize wheel: six equal segments, each a prize (hammer, 100 coins, box, 50 coins,
// hole, 25 coins, clockwise from the top), at most two spins a calendar day, each paid by
// watching a rewarded ad ("Spin"). A spin turns the wheel five whole turns plus a random
// stop in five seconds, easing out, and the segment under the stop angle wins: a booster
// is shown on the prize overlay until its claim button, coins stream one by one into the
// home screen's coin counter, which counts up from the balance before.
//
// The prize is drawn and paid when the ad's reward arrives, in one store transaction with
// the spin's count and date (and the ad layer's own dispatch), so a process killed during
// the spin has paid it and used it up, never one without the other; the turn only shows
// the stop already drawn. The used spins are read from the store when the screen first
// starts, so they begin again on a later day at the next start of the scene.

#include <functional>

#include "platform/Engine.h"
#include "platform/Routine.h"
#include "platform/Signal.h"
#include "state/SingletonComponent.h"
#include "state/Wallet.h"
#include "state/WheelSpins.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class AdsController;

// What one segment of the wheel gives.
struct WheelPrize {
  Currency currency;
  int amount;
};

class Spin_Screen : public SingletonComponent<Spin_Screen> {
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;
  static constexpr double kSpinSeconds = 5.0;
  static constexpr float kWholeTurns = 1800.0f;  // five turns before the random stop
  // A flying coin's size; each grows to it from a ninth of it as it appears.
  static constexpr float kCoinSize = 90.0f;
  // Segment k's prize, k counted clockwise from the top; the wheel's art follows it.
  static constexpr WheelPrize kPrizes[] = {{Currency::Hammer, 1}, {Currency::Coin, 100}, {Currency::Box, 1},
                                           {Currency::Coin, 50},  {Currency::Hole, 1},   {Currency::Coin, 25}};

  // --- scene data ---
  engine::Ref<engine::Image> wheelImage;  // turned about the screen's normal
  ObjectRef pointer;                      // kicked aside by each seam that passes under it
  int numberOfSegments = 6;
  engine::Ref<engine::Text> spinCountText;  // "Daily spin count {0}/{1}"
  int maxSpinCount = WheelSpins::kMaxSpins;
  engine::Ref<engine::Button> spinButton;
  ObjectRef Loading;  // the spin button's ad indicator
  // The prize overlay, a popup of the stack: child 0 is where prizes appear, child 1 the
  // booster prize's panel (shown for boosters, hidden for coins).
  ObjectRef getItscreen;
  engine::Template Coin, Hole, Bag, Hammer;  // a flying coin, kCoinSize across; the booster pictures
  ObjectRef CoinBox;                          // the home screen's coin counter, lifted over the overlay meanwhile
  ObjectRef TargetCoinBox;                    // where the coins land: its icon
  float AnimationDuration = 0.8f;             // one coin's flight, seconds
  float DelayBetweenCoins = 0.08f;

  // --- handed in ---
  engine::Ref<Wallet> wallet;           // pays the prizes
  engine::Ref<AdsController> ads;       // none: the spin button does nothing
  engine::Ref<engine::Text> CoinTxt;    // the home screen's coin label, counted up by the landing coins
  engine::Template SparkEffect;         // the home screen's burst where prizes appear
  // The random stop in degrees, uniform in [0, 360]; tests fix it.
  std::function<float()> stopAngle;

  // --- run-time state ---
  int spinCount = 0;  // spins used today
  bool isSpinning = false;
  ObjectRef _spinItem;  // the booster picture on the overlay

  // --- announcements ---
  // A prize's balances are on show (the home screen refreshes its counters).
  engine::Signal<> onPrizeShown;

  // The spin button: a rewarded ad "Spin" while spins remain.
  void SpinWheel(engine::GameObject* Loading);
  // The ad "Spin" has paid out: draws the stop, pays its prize and uses a spin, then turns
  // the wheel. Ignored while a spin runs or with no spin left.
  void rewardcallback();
  engine::Routine SpinWheelRoutine(float targetAngle, double duration);
  // The count text, and the spin button interactable while spins remain and none runs.
  void UpdateSpinUI();
  void LoadSpinData();
  void SaveSpinData();
  // Shows the prize of `winningSegment` (already paid).
  void DisplayReward(int winningSegment);
  engine::Routine CoinAnimation(int totalCoin);
  void OnClickClaim();
  // Closes the screen, unless the wheel is turning.
  void OnClose();

  // The segment under the pointer once the wheel has turned `finalAngle` degrees (0 to
  // 360) counter-clockwise: segment k covers [k, k + 1) times 360 / `segments`.
  static int WinningSegment(float finalAngle, int segments);

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  // Puts the home counter back from over the overlay.
  void ReturnCoinBox();
  int segment_ = -1;  // drawn at the reward, shown at the stop
  ObjectRef coinBoxHome_;  // the counter's own parent
  int coinBoxIndex_ = 0;
};
