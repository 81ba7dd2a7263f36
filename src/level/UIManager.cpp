/*
 * Shows the coin and booster counts of a level and runs the ways out of it. Leave picks the exit:
 * with infinite lives it raises onLeave straight away, otherwise Restart or HomeScene runs, after
 * the give-up question if one is to be asked. Those two start routines that check for a life,
 * request an advertisement, wait, check again, spend the life and raise onLeave, where true means
 * home and false a replay. That order matters: the life is spent only after the last check.
 */
#include "level/UIManager.h"

#include <string>

#include "ads/AdsController.h"
#include "audio/ButtonSound.h"
#include "level/GameManager.h"
#include "level/LifeTimer.h"
#include "online/HostedServices.h"
#include "platform/Assert.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "puzzle/ScrewManager.h"
#include "shell/PopupStack.h"
#include "shell/SceneFlow.h"
#include "shell/ToastManager.h"
#include "state/CrossSceneState.h"
#include "state/GeneralDataManager.h"
#include "state/Wallet.h"

namespace {

constexpr int kCountFontSize = 30;
constexpr int kPlusFontSize = 45;
constexpr float kShortToastSeconds = 1.0f;

void ShowCount(engine::Text* label, int count) {
  if (!label) return;
  // Zero or less becomes a plus sign in place of the number, with its own size setting.
  if (count <= 0) {
    label->SetText("+");
    label->SetFontSizeMax(kPlusFontSize);
  } else {
    label->SetText(std::to_string(count));
    label->SetFontSize(kCountFontSize);
  }
}

void Reparent(engine::GameObject* object, engine::GameObject& parent) {
  if (object) object->transform().SetParent(&parent.transform(), true);
}

}  // namespace

void UIManager::OnEnable() { ShowBoosterAmounts(); }

void UIManager::ShowBoosterAmounts() {
  const std::string perAd = "+" + std::to_string(remote ? remote->reward_tools : 0);
  const std::string perPurchase = "+" + std::to_string(remote ? remote->Coin_tools : 0);
  for (engine::Text* label : {Holeads.get(), hammerads.get(), bagads.get(), undoads.get()})
    if (label) label->SetText(perAd);
  for (engine::Text* label : {holecoin.get(), hammercoin.get(), bagcoin.get(), undocoin.get()})
    if (label) label->SetText(perPurchase);
}

void UIManager::Start() { UpdateUi(); }

// Lends the coin and life panels to `panel`; setparentBack returns them, and until then they are
// hidden whenever `panel` is.
void UIManager::setparenttopbar(engine::GameObject& panel) {
  Reparent(CoinPanel.get(), panel);
  Reparent(Livepanel.get(), panel);
}

void UIManager::OfferShop() {
  // Over the popup that asked for coins, which waits under it.
  if (Shop) OpenPopup(*Shop);
  if (TORNEL_WIRED(toast, "UIManager", "toast")) toast->ShowToast("Not enough coins!", kShortToastSeconds);
}

bool UIManager::SpendLife() {
  return TORNEL_WIRED(wallet, "UIManager", "wallet") && wallet->Spend(Currency::Life, 1);
}

void UIManager::RequestInterstitial() {
  if (ads) ads->show_interstitialAd();
}

void UIManager::ForgetLevelScrews() {
  if (runState) runState->LevelScrew = 0;
}

void UIManager::ReportFailedLevel() const {
  if (TORNEL_WIRED(board, "UIManager", "board")) HostedServices::FailLevel(board->CurrentLevel);
}

bool UIManager::InfiniteLives() const {
  // costsNoLife is tested first, so a level that costs nothing does not need `lives` wired.
  return costsNoLife || (TORNEL_WIRED(lives, "UIManager", "lives") && lives->isInfiniteLivesActive);
}

void UIManager::HideLevelBars() {
  if (TORNEL_WIRED(bottumBar, "UIManager", "bottumBar")) bottumBar->SetActive(false);
  if (middleBar) middleBar->SetActive(false);
}

void UIManager::RestartForRewardedLife() {
  ReportFailedLevel();
  // No life is spent on this replay, unlike in RestartAfterAd.
  onLeave.Invoke(false);
}

void UIManager::setparentBack() {
  if (!TORNEL_WIRED(topbar, "UIManager", "topbar")) return;
  Reparent(CoinPanel.get(), *topbar);
  Reparent(Livepanel.get(), *topbar);
}

void UIManager::UpdateUi() {
  Coinvalues = GeneralDataManager::Coin();
  if (TORNEL_WIRED(Coins, "UIManager", "Coins")) Coins->SetText(std::to_string(Coinvalues));
  ShowCount(BagTxt.get(), GeneralDataManager::Boxes());
  ShowCount(HoleTxt.get(), GeneralDataManager::Holes());
  ShowCount(HammerTxt.get(), GeneralDataManager::Hammers());
  ShowCount(UndoTxt.get(), GeneralDataManager::Undo());
  ShowCount(ScrewDriverTxt.get(), GeneralDataManager::ScrewDriver());
}

void UIManager::GiveUp(bool isHome) { Leave(isHome, true); }

void UIManager::GiveUpAnswered(bool isHome) { Leave(isHome, false); }

void UIManager::Leave(bool isHome, bool ask) {
  ClickFeedback();
  // Listeners add up: without this, asking about home, declining and then asking about a restart
  // would leave both exits on the button.
  if (TORNEL_WIRED(giveupBtn, "UIManager", "giveupBtn")) giveupBtn->onClick.RemoveAllListeners();
  const auto confirmWith = [this, ask](void (UIManager::*exit)()) {
    if (!ask) return ((*this).*exit)();
    if (giveUpScreen) OpenPopup(*giveUpScreen);
    // The listener stays on the button after this call returns, so it holds a Ref it can test
    // instead of relying on `this`.
    engine::Ref<UIManager> self(this);
    // The question is answered: it closes before what follows (the out-of-lives popup).
    if (giveupBtn) giveupBtn->onClick.AddListener([self, exit] {
      if (!self) return;
      if (self->giveUpScreen) self->giveUpScreen->SetActive(false);
      self->setparentBack();
      ((*self).*exit)();
    });
  };
  // This case must come first: with no home map, even infinite lives lead to a replay, reported as
  // a failed level.
  if (isHome && !SceneFlow::HomeMapOpen()) {
    ReportFailedLevel();
    onLeave.Invoke(true);  // no home map yet: "home" replays the level
  } else if (isHome && InfiniteLives()) {
    ForgetLevelScrews();
    onLeave.Invoke(true);
  } else if (isHome) {
    confirmWith(&UIManager::HomeScene);
  } else if (InfiniteLives()) {
    ReportFailedLevel();
    onLeave.Invoke(false);
  } else {
    confirmWith(&UIManager::Restart);
  }
}

void UIManager::Restart() {
  ClickFeedback();
  StartRoutine(RestartAfterAd());
}

void UIManager::HomeScene() {
  ClickFeedback();
  StartRoutine(HomeAfterAd());
}

// With no life to give the player stays in the level: the out-of-lives choices answer at
// once, with no advertisement before them.
bool UIManager::OfferLivesIfNoneToGive() {
  if (costsNoLife) return false;
  // Without `lives` the stored count decides, and 0 or less means none to give.
  if (!(lives ? lives->NoLifeToGive() : GeneralDataManager::life() <= 0)) return false;
  if (TORNEL_WIRED(game, "UIManager", "game") && game->OutOfLife) OpenPopup(*game->OutOfLife);
  // True stops the caller even when no popup could be opened, so the exit does not go ahead
  // without a life.
  return true;
}

engine::Routine UIManager::RestartAfterAd() {
  if (OfferLivesIfNoneToGive()) co_return;
  RequestInterstitial();
  co_await engine::Wait(1.0);
  // A second has passed, so the lives are judged afresh: an infinite period begun meanwhile makes
  // the replay free, and a life lost meanwhile brings up the popup.
  if (InfiniteLives()) {
    ReportFailedLevel();
    onLeave.Invoke(false);
  } else if (!OfferLivesIfNoneToGive()) {
    ReportFailedLevel();
    SpendLife();
    onLeave.Invoke(false);
  }
}

engine::Routine UIManager::HomeAfterAd() {
  if (OfferLivesIfNoneToGive()) co_return;
  RequestInterstitial();
  co_await engine::Wait(1.0);
  ForgetLevelScrews();
  if (OfferLivesIfNoneToGive()) co_return;
  SpendLife();
  onLeave.Invoke(true);
}

void UIManager::KeepPlaying() {
  ClickFeedback();
  // A failed payment returns before anything is reported, so the player stays where they were; a
  // successful one replays without touching the lives.
  if (!TORNEL_WIRED(wallet, "UIManager", "wallet") || !wallet->Spend(Currency::Coin, kPaidRetryCoins)) return;
  ReportFailedLevel();
  onLeave.Invoke(false);
}
