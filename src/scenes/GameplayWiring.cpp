#include "scenes/GameplayWiring.h"

#include "ads/AdsController.h"
#include "ads/RewardedAdController.h"
#include "level/CountDownTimer.h"
#include "level/GameManager.h"
#include "level/Level_Complete.h"
#include "level/LifeTimer.h"
#include "level/ShopPanel.h"
#include "level/UIManager.h"
#include "online/HostedServices.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "puzzle/ScrewManager.h"
#include "scenes/RewardWiring.h"
#include "shell/ToastManager.h"
#include "state/CrossSceneState.h"
#include "state/Booster.h"

namespace {

template <class T>
T* On(const engine::Ref<engine::GameObject>& object) {
  return object ? object->GetComponent<T>() : nullptr;
}

void HandReferences(const GameplayParts& parts) {
  ScrewManager& board = parts.board;
  GameManager& game = parts.game;
  UIManager& hud = parts.hud;
  board.boosterFlags = engine::Ref<BoosterFlags>(&game, game);
  board.obstacleArt = engine::Ref<const ObstacleTemplates>(&game, game);
  board.puff = hud.SmockEffect;
  game.board = &board;
  game.hud = &hud;
  hud.game = &game;
  hud.lives = &parts.lives;
  hud.board = &board;
  parts.lives.hud = &hud;
  if (parts.countdown) parts.countdown->hud = &hud;
  if (ShopPanel* shop = On<ShopPanel>(hud.Shop)) {
    shop->hud = &hud;
    shop->levelCountdown = parts.countdown;
    shop->lifeTimer = &parts.lives;
  }
  if (Level_Complete* complete = On<Level_Complete>(board.CompletePanel)) {
    complete->board = &board;
    complete->hud = &hud;
    complete->countdown = parts.countdown;
  }
}

// The run-wide services, found once here and handed to the level's components.
void HandServices(const GameplayParts& parts) {
  AdsController* ads = AdsController::Inst();
  CrossSceneState* runState = CrossSceneState::Inst();
  const HostedServices* remote = HostedServices::Inst();
  parts.game.ads = ads;
  parts.game.remote = remote;
  parts.hud.ads = ads;
  parts.hud.runState = runState;
  parts.hud.remote = remote;
  parts.lives.ads = ads;
  parts.lives.runState = runState;
  parts.lives.remote = remote;
  if (parts.countdown) {
    parts.countdown->ads = ads;
    parts.countdown->remote = remote;
  }
  if (Level_Complete* complete = On<Level_Complete>(parts.board.CompletePanel)) {
    complete->ads = ads;
    complete->rewarded = RewardedAdController::Inst();
    complete->toast = ToastManager::Inst();
    complete->runState = runState;
  }
}

// The board announces; the booster controller and the HUD react.
void ListenToTheBoard(const GameplayParts& parts) {
  ScrewManager& board = parts.board;
  GameManager& game = parts.game;
  UIManager& hud = parts.hud;
  const auto button = [&game](Booster booster) { return game.GiftOf(booster)[GiftPart::Button].get(); };
  board.onBoxClosed.Connect(game, [&game](ScrewColor color, engine::Transform& box) { game.RingAnim(box, color); });
  board.onLevelLost.Connect(game, [&game, &hud] { UIManager::OpenPopup(game.OutOfSpace.get(), &hud); });
  board.onLevelComplete.Connect(hud, [&hud] { hud.HideLevelBars(); });
  board.onUndoAvailable.Connect(game, [&game](bool available) {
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
  WhenRewarded(lives, "Refill", [&lives] { lives.UpdateTimerUI(); });
  GameManager& game = parts.game;
  for (const BoosterRow& row : kBoosters)
    if (!row.rewardCode.empty())
      WhenRewarded(game, std::string(row.rewardCode), [&game, booster = row.booster] { game.OnBoosterRewarded(booster); });
  UIManager& hud = parts.hud;
  WhenRewarded(hud, "Refill", [&hud] { hud.RestartForRewardedLife(); });
}

}  // namespace

void WireGameplay(const GameplayParts& parts) {
  HandReferences(parts);
  HandServices(parts);
  ListenToTheBoard(parts);
  ListenToRewards(parts);
}
