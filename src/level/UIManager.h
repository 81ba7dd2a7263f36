#pragma once
// The gameplay scene's heads-up display: the coin and lives counters of the top bar, the
// booster bar with its count labels, and lifting the counters onto an open popup.

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/Signal.h"
#include "state/SingletonComponent.h"

namespace engine {
class Button;
class Text;
}
class AdsController;
class CrossSceneState;
class GameManager;
class HostedServices;
class LifeTimer;
class ScrewManager;
class ToastManager;
class Wallet;

class UIManager : public SingletonComponent<UIManager> {
 public:
  static UIManager* Instance() { return Inst(); }

  // --- handed in by the scene builder ---
  engine::Ref<GameManager> game;  // its OutOfLife popup opens when no life is left
  engine::Ref<LifeTimer> lives;   // infinite lives skip the cost of leaving
  engine::Ref<ScrewManager> board;  // the level a give-up reports as failed
  engine::Ref<Wallet> wallet;       // pays the paid retry and the life a confirmed exit costs
  // Run-wide services; each is skipped when the run has none (tools, tests).
  engine::Ref<AdsController> ads;            // the interstitial before a confirmed exit
  engine::Ref<CrossSceneState> runState;     // the screws won, forgotten on leaving
  engine::Ref<const HostedServices> remote;  // the uses an ad and a purchase give
  engine::Ref<ToastManager> toast;           // says when coins run short
  static constexpr int kPaidRetryCoins = 150;  // the retry that keeps the life
  // Scene data: leaving or restarting the level costs no life and needs none (the level of
  // the day), as with infinite lives.
  bool costsNoLife = false;

  engine::Ref<engine::Text> Coins;  // the coin counter
  int Coinvalues = 0;  // the coin value last shown
  engine::Ref<engine::GameObject> CoinPanel;
  engine::Ref<engine::GameObject> Livepanel;
  engine::Ref<engine::GameObject> bottumBar;  // the booster bar
  engine::Ref<engine::GameObject> topbar;
  engine::Ref<engine::GameObject> middleBar;  // hidden when the level is complete
  engine::Ref<engine::GameObject> Shop;       // the level's shop panel
  engine::Template SmockEffect;               // a puff where a hole booster's slot lands
  engine::Ref<engine::GameObject> giveUpScreen;  // confirms leaving the level
  engine::Ref<engine::Button> giveupBtn;         // its confirm button
  // Count labels of the booster buttons; null where the scene has no such button.
  engine::Ref<engine::Text> HoleTxt, HammerTxt, BagTxt, UndoTxt, ScrewDriverTxt;
  // "+N" labels of the purchase popups: uses per rewarded ad, and per coin purchase.
  engine::Ref<engine::Text> Holeads, hammerads, bagads, undoads;
  engine::Ref<engine::Text> holecoin, hammercoin, bagcoin, undocoin;

  // --- announcements ---
  // The player leaves the level: for the home map (true) or to play it again (false). The
  // life, if one is spent, is spent already.
  engine::Signal<bool> onLeave;

  // Writes the uses an advertisement and a coin purchase give ("+N") on the purchase popups,
  // from the applied remote configuration; again each time one is applied.
  void ShowBoosterAmounts();
  // Moves the coin and lives counters under `panel`, so they show above that popup.
  void setparenttopbar(engine::GameObject& panel);
  // Moves them back under the top bar.
  void setparentBack();
  // Coins ran short: the shop panel opens over the popup that asked, with the toast
  // "Not enough coins!" for 1 s.
  void OfferShop();
  // Shows the stored coins and booster counts (the lives timer draws the lives); a count of
  // 0 or less shows "+".
  void UpdateUi();

  // Leaving the level early: to the home map (isHome) or a restart. Below stored level 10
  // "home" replays the level at once; with infinite lives neither asks; otherwise the
  // give-up popup confirms, and the confirmed exit costs a life.
  void GiveUp(bool isHome);
  // The same from a popup whose own button says "give up" (out of space, time's up): the
  // player has answered already, so nothing asks again.
  void GiveUpAnswered(bool isHome);
  // The confirmed exits: an interstitial is asked for, then the life is spent (or the
  // out-of-lives popup opens).
  void Restart();
  void HomeScene();
  // The paid retry: 150 coins restart the level without spending a life.
  void KeepPlaying();
  // The level is won: the booster bar and the middle bar go.
  void HideLevelBars();
  // A rewarded ad paid a life: in a level the life restarts it.
  void RestartForRewardedLife();

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void Leave(bool isHome, bool ask);
  // Opens the out-of-lives popup when no life is left to give; says whether it did.
  bool OfferLivesIfNoneToGive();
  engine::Routine RestartAfterAd();
  engine::Routine HomeAfterAd();
  // Infinite lives, or a level that costs none.
  bool InfiniteLives() const;
  void ReportFailedLevel() const;
  // Shown only when the advertising facade's counter allows; never waited for.
  void RequestInterstitial();
  void ForgetLevelScrews();
  // The life a confirmed exit costs; the callers have checked that one is left.
  bool SpendLife();
};
