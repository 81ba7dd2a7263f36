/*
 * Joins the parts of a built gameplay scene into one working level. WireGameplay first gives the
 * components pointers to one another and to the run-wide services, then connects their signals, so
 * a handler finds its references already set when it runs. The board, timers and panels announce
 * events without knowing who reacts; the lambdas here carry each event to the GameManager, the HUD
 * or the scene flow. The countdown and the components on the shop and win panels may be absent,
 * and their wiring is then skipped.
 */
#include "scenes/GameplayWiring.h"

#include "ads/AdsController.h"
#include "ads/RewardedAdController.h"
#include "level/CountDownTimer.h"
#include "level/GameManager.h"
#include "level/Level_Complete.h"
#include "online/SendScrewData.h"
#include "level/LifeTimer.h"
#include "level/ShopPopUp.h"
#include "level/UIManager.h"
#include "online/HostedServices.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "puzzle/ScrewManager.h"
#include "scenes/RewardWiring.h"
#include "scenes/RunWide.h"
#include "shell/PopupStack.h"
#include "shell/SceneFlow.h"
#include "shell/ToastManager.h"
#include "state/Booster.h"
#include "state/CrossSceneState.h"
#include "state/Wallet.h"

namespace {

// Null both for an empty reference and for an object without a T, so callers need one test before
// they wire an optional panel.
template <class T>
T* On(const engine::Ref<engine::GameObject>& object) {
  return object ? object->GetComponent<T>() : nullptr;
}

// Reads the panels and effects out of the board and the HUD at this moment, so fields such as
// hud.Shop, hud.SmockEffect and board.CompletePanel must be filled before the call.
void HandReferences(const GameplayParts& parts) {
  ScrewManager& board = parts.board;
  GameManager& game = parts.game;
  UIManager& hud = parts.hud;
  // The GameManager supplies both the booster flags and the obstacle templates; the board sees it
  // only through these two types.
  board.boosterFlags = engine::Ref<BoosterFlags>(&game, game);
  board.obstacleArt = engine::Ref<const ObstacleTemplates>(&game, game);
  board.puff = hud.SmockEffect;
  board.wallet = &parts.wallet;
  game.board = &board;
  game.hud = &hud;
  game.wallet = &parts.wallet;
  game.ads = ServiceToHand<AdsController>();
  game.remote = ServiceToHand<HostedServices>();
  hud.game = &game;
  hud.lives = &parts.lives;
  hud.board = &board;
  hud.wallet = &parts.wallet;
  hud.ads = ServiceToHand<AdsController>();
  hud.runState = ServiceToHand<CrossSceneState>();
  hud.remote = ServiceToHand<HostedServices>();
  parts.lives.wallet = &parts.wallet;
  if (parts.countdown) {
    parts.countdown->hud = &hud;
    parts.countdown->hardLevelBanner = board.hardlevelscreen;
    parts.countdown->wallet = &parts.wallet;
  }
  if (ShopPopUp* shop = On<ShopPopUp>(hud.Shop)) {
    shop->wallet = &parts.wallet;
    // Stays null in a level without a countdown, as does the win screen's countdown below.
    shop->levelCountdown = parts.countdown;
    shop->lifeTimer = &parts.lives;
    shop->ads = ServiceToHand<AdsController>();
    shop->remote = ServiceToHand<HostedServices>();
  }
  if (Level_Complete* complete = On<Level_Complete>(board.CompletePanel)) {
    complete->board = &board;
    complete->hud = &hud;
    complete->countdown = parts.countdown;
    complete->wallet = &parts.wallet;
  }
}

// Short of coins in a level, the shop panel opens with a toast.
void ListenToTheWallet(const GameplayParts& parts) {
  UIManager& hud = parts.hud;
  parts.wallet.onShort.Connect(hud, [&hud](Currency currency) {
    if (currency == Currency::Coin) hud.OfferShop();
  });
}

// The board announces; the booster controller and the HUD react.
void ListenToTheBoard(const GameplayParts& parts) {
  ScrewManager& board = parts.board;
  GameManager& game = parts.game;
  UIManager& hud = parts.hud;
  // Handlers below copy this lambda, because the local is gone by the time a signal fires. What it
  // captures is the GameManager itself, not a local of this function.
  const auto button = [&game](Booster booster) { return game.GiftOf(booster)[GiftPart::Button].get(); };
  board.onBoxClosed.Connect(game, [&game](ScrewColor color, engine::Transform& box) { game.RingAnim(box, color); });
  board.onLevelLost.Connect(game, [&game] {
    if (game.OutOfSpace) OpenPopup(*game.OutOfSpace);
  });
  board.onLevelComplete.Connect(hud, [&hud] { hud.HideLevelBars(); });
  board.onUndoAvailable.Connect(game, [&game](bool available) {
    // The undo button is optional, so a missing one is passed on as null instead of being
    // dereferenced.
    GameManager::SetInteractable(game.undoBtn ? &game.undoBtn->gameObject() : nullptr, available);
  });
  board.onBoostersChanged.Connect(hud, [&hud] { hud.UpdateUi(); });
  board.onBoosterPressed.Connect(game, [&game, button](Booster booster) { game.EndTutorial(button(booster)); });
  board.onBoosterEmpty.Connect(game, [&game](Booster booster) { game.OfferMore(booster); });
  board.onBoosterUsable.Connect(game, [button](Booster booster, bool usable) {
    GameManager::SetInteractable(button(booster), usable);
  });
  board.onHammerStrike.Connect(game, [&game](bool struck) { game.OnHammerStrike(struck); });
  board.onScrewDriverUsed.Connect(game, [&game] { game.OnbackscrewDrive(); });
}

// The rewarded ads outlive the scene: each listener ends with its component. The countdown
// and the win screen are connected by their own view builders (TimerViews, CompletionScreen).
void ListenToRewards(const GameplayParts& parts) {
  LifeTimer& lives = parts.lives;
  // The HUD listens to the same "Refill" code below, so one rewarded refill both redraws the lives
  // timer and calls RestartForRewardedLife.
  WhenRewarded(lives, "Refill", [&lives] { lives.UpdateTimerUI(); });
  GameManager& game = parts.game;
  // Rows with an empty reward code get no listener. The booster is copied into the lambda, so the
  // handler does not depend on the loop's row.
  for (const BoosterRow& row : kBoosters)
    if (!row.rewardCode.empty())
      WhenRewarded(game, std::string(row.rewardCode), [&game, booster = row.booster] { game.OnBoosterRewarded(booster); });
  UIManager& hud = parts.hud;
  WhenRewarded(hud, "Refill", [&hud] { hud.RestartForRewardedLife(); });
}

// Every way out of the level is announced; the scene flow decides where it leads.
void ListenForTheWayOut(const GameplayParts& parts) {
  UIManager& hud = parts.hud;
  hud.onLeave.Connect(hud, [](bool toHome) { SceneFlow::AfterGiveUp(toHome); });
  parts.lives.onLeave.Connect(parts.lives, [] { SceneFlow::OutOfLives(); });
  if (Level_Complete* complete = On<Level_Complete>(parts.board.CompletePanel))
    complete->onLeave.Connect(*complete, [](bool nextLevelHeld) { SceneFlow::AfterWin(nextLevelHeld); });
}

// A won level is paid by the time it is announced: the upload carries the new total.
void UploadTheWin(const GameplayParts& parts) {
  // Without a win screen or an upload service nothing is connected, and the level plays on without
  // uploads.
  Level_Complete* complete = On<Level_Complete>(parts.board.CompletePanel);
  SendScrewData* upload = ServiceToHand<SendScrewData>();
  if (!complete || !upload) return;
  // Holds a Ref instead of the raw pointer and tests it again at the win, since the service was
  // only known to exist when the scene was wired.
  complete->onWon.Connect(*complete, [owner = engine::Ref<SendScrewData>(upload)] {
    if (owner) owner->Senddatatoserver();
  });
}

}  // namespace

// Sets services only; the wallet comes from HandReferences, so a caller outside WireGameplay has
// to set it separately.
void HandServices(LifeTimer& lives) {
  lives.ads = ServiceToHand<AdsController>();
  lives.runState = ServiceToHand<CrossSceneState>();
  lives.remote = ServiceToHand<HostedServices>();
}

// The HUD, the hard-level banner and the wallet are not touched here; HandReferences sets them.
void HandServices(CountDownTimer& countdown) {
  countdown.ads = ServiceToHand<AdsController>();
  countdown.remote = ServiceToHand<HostedServices>();
}

// Adds the rewarded-ad controller and the toast, which the two timers are not given. The board,
// HUD, countdown and wallet come from HandReferences.
void HandServices(Level_Complete& screen) {
  screen.ads = ServiceToHand<AdsController>();
  screen.rewarded = ServiceToHand<RewardedAdController>();
  screen.toast = ServiceToHand<ToastManager>();
  screen.runState = ServiceToHand<CrossSceneState>();
}

// Keep the handing steps ahead of the listening steps: the handlers call into components that use
// these references.
void WireGameplay(const GameplayParts& parts) {
  HandReferences(parts);
  HandServices(parts.lives);
  if (parts.countdown) HandServices(*parts.countdown);
  if (Level_Complete* complete = On<Level_Complete>(parts.board.CompletePanel)) HandServices(*complete);
  ListenToTheBoard(parts);
  ListenToTheWallet(parts);
  ListenToRewards(parts);
  ListenForTheWayOut(parts);
  UploadTheWin(parts);
}
