#pragma once
// The win screen of "Gameplay". When the level is won it shows, and pays the win out in
// one store transaction before anything moves: "LevelNo" + 1, the level's screws (Screw and
// TotalScrew; LevelScrew for the home screen) and the 10 coins of the plain claim. A killed
// process therefore keeps all of the win or none of it. It then bounces its banner in,
// counts the screws up and sweeps an indicator over a bar of four multipliers. The player
// collects the 10 coins, or the amount under the indicator through a rewarded ad, whose
// extra coins are stored in one go when the reward arrives; the coins fly one by one into
// the HUD's coin counter, which counts up from the balance before the win to the stored
// one, and the screen announces that the player leaves the level (the scene flow goes on
// to the next level or to the home map).
//
// One collection per screen: once the coin flight has begun, every further claim (a
// second press in the same frame, a reward arriving after the plain claim) is ignored.
//
// The coins fly in the space of `genrateHolder`. On a canvas that space counts screen
// pixels, so the lengths below given in world units are scaled by the main camera's
// pixels per unit there.

#include <array>
#include <random>

#include "platform/Engine.h"
#include "platform/Routine.h"
#include "platform/Signal.h"
#include "platform/tween/Tween.h"
#include "state/SingletonComponent.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

class AdsController;
class CountDownTimer;
class CrossSceneState;
class RewardedAdController;
class ToastManager;
class ScrewManager;
class UIManager;
class Wallet;

class Level_Complete : public SingletonComponent<Level_Complete> {
 public:
  // --- handed in by the scene builder ---
  engine::Ref<ScrewManager> board;        // the screws sorted this level
  engine::Ref<UIManager> hud;             // its coin counter takes the flying coins
  engine::Ref<CountDownTimer> countdown;  // stopped for good; none on untimed levels
  engine::Ref<Wallet> wallet;             // pays the win out
  // Run-wide services; each is skipped when the run has none (tools, tests).
  engine::Ref<AdsController> ads;                    // the rewarded claim, the interstitial after the flight
  engine::Ref<const RewardedAdController> rewarded;  // whether a rewarded ad is ready
  engine::Ref<ToastManager> toast;                   // "ad is not ready"
  engine::Ref<CrossSceneState> runState;             // the screws won, for the home screen

  // --- scene data ---
  engine::Template CoinTemplate;                  // one flying coin
  engine::Template celebration;                   // the burst behind the banner as the screen starts
  engine::Ref<engine::GameObject> TargetCoinBox;  // where the coins fly to: the HUD's coin counter
  int TotalCoins = 10;                            // shown on the plain claim button
  engine::Ref<engine::GameObject> genrateHolder;  // where the coins appear
  engine::Ref<engine::RectTransform> levelCompleteBanner;
  engine::Ref<engine::Text> screwScoreText;  // the screws-earned counter
  engine::Ref<engine::Text> AdsCoinText;     // the amount on the rewarded claim button
  engine::Ref<engine::Text> GetItCoinText;   // the amount on the plain claim button
  engine::Ref<engine::RectTransform> multiplierBar;
  engine::Ref<engine::RectTransform> multiplierIndicator;    // a child of the bar, sweeping over it
  std::array<float, 4> multipliers{1.5f, 2.0f, 2.5f, 3.0f};  // the bar's segments, left to right
  engine::Ref<engine::GameObject> starsoncoin;               // sparkle shown while the coins fly
  engine::Ref<engine::Button> claim;                         // plain claim: OnNext
  engine::Ref<engine::Button> claim2x;                       // rewarded claim: ClaimReward

  // --- run-time state ---
  int reward = 0;  // the multiplied reward under the indicator

  // --- announcements ---
  // The level is won: announced once, when the screen first starts, after the level's
  // screws are credited.
  engine::Signal<> onWon;
  // The coins are collected and the player leaves the level; says whether the game holds
  // the level now stored as next.
  engine::Signal<bool> onLeave;

  // The rewarded claim: asks for a rewarded ad with the code "Complete" when one is ready,
  // else toasts "ad is not ready" for 1 s. `Loading` is the button's loading indicator.
  void ClaimReward(engine::GameObject* Loading);
  // The ad's reward for "Complete" has been earned: stores the coins `reward` adds to the
  // 10 already paid and collects them all. Nothing once a collection has begun.
  void OncallBackReward();
  // The plain claim: always 10 coins.
  void OnNext();
  // Flies `totalCoin` coins into the counter, then leaves the level. Does nothing once a
  // collection has begun.
  engine::Routine OnComplete(int totalCoin);

  // --- the steps of the screen ---
  // Counts the screws earned up on the screen (they were stored at the win).
  void UpdateScrewScore(int score);
  void AnimateBanner();
  void AnimateMultiplierIndicator();
  // Applies the segment under the indicator; freezes the indicator once the rewarded
  // claim has been made.
  void CheckForMultiplierStop();
  void ApplyMultiplier(int multiplierIndex);
  // The segment under local x `x` of a bar `width` wide: 0 at the left end, 3 at the right.
  static int MultiplierIndexAt(float x, float width);

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  // One world unit in the space the coins fly in.
  float WorldUnit() const;
  // The win's payout, once per screen.
  void PayOut();
  // Lands one coin: its sound, and the HUD counter one coin nearer the stored balance.
  void CreditCoin(engine::GameObject& coin);

  float AnimationDuration = 0.8f;  // one coin's flight, seconds
  float DelayBetweenCoins = 0.08f;
  float Radius = 0.35f;  // spread of the coins and of the flight's middle point, world units
  float bannerAnimationDuration = 0.5f;
  float multiplierAnimationDuration = 1.0f;  // one sweep from end to end
  int initialCoinAmount = 10;                // base of the multiplied reward
  bool rewardClaimed = false;                // the rewarded claim was made

  bool collecting_ = false;  // the coin flight has begun
  bool paidOut_ = false;
  int coinsShown_ = 0;  // what the HUD's coin counter shows during the flight
  engine::Tween sweep_;
  std::mt19937 random_{std::random_device{}()};
};
