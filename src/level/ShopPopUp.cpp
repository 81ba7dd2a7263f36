/*
 * Draws the shop from the kShopOffers table and turns a press on a tile into a wallet purchase.
 * Update redraws coins, lives and tiles every frame, so a balance changed elsewhere shows without
 * a signal. Buy first refuses a refill that would add nothing, then chooses the wallet call by the
 * kind of good, and on success redraws before raising onBought. Enabling stops the level's
 * countdown and disabling restarts it, so the two hooks must stay paired.
 */
#include "level/ShopPopUp.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "ads/AdsController.h"
#include "ads/ShopAdCoins.h"
#include "audio/ButtonSound.h"
#include "audio/SoundManager.h"
#include "audio/vibrationManager.h"
#include "level/CountDownTimer.h"
#include "level/LifeTimer.h"
#include "online/HostedServices.h"
#include "platform/Assert.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/PopupStack.h"
#include "shell/Screen_Manager.h"
#include "state/GeneralDataManager.h"
#include "state/Wallet.h"

namespace {

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

void ShopPopUp::Start() {
  rewardadstatus(remote && remote->is_rewardad_active);
  UpdateCoinui();
}

void ShopPopUp::OnEnable() {
  HostedServices::LogScreenView("Shop");
  setrewardcoin();
  if (levelCountdown) levelCountdown->istimer = false;
  UpdateCoinui();
  UpdateTimerUI();
}

// Shopping over, the countdown runs again; one that ran out reopens its popup next frame.
void ShopPopUp::OnDisable() {
  if (levelCountdown) levelCountdown->istimer = true;
}

void ShopPopUp::Update() {
  UpdateCoinui();
  UpdateTimerUI();
}

void ShopPopUp::UpdateCoinui() {
  if (Coinstext) Coinstext->SetText(std::to_string(GeneralDataManager::Coin()));
  DrawOffers();
}

void ShopPopUp::UpdateTimerUI() {
  if (const LifeTimer* timer = lifeTimer.get())
    timer->DrawTimerTexts(OutOfLifeTimer.get(), RemainingLives.get());
  else
    SetText(RemainingLives, std::to_string(GeneralDataManager::life()));
}

void ShopPopUp::setrewardcoin() {
  // The amount goes into the last entry, and back() on an empty vector is undefined, hence the
  // check.
  if (!rewardCoins.empty()) SetText(rewardCoins.back(), "+" + std::to_string(ShopAdCoins()));
}

void ShopPopUp::rewardadstatus(bool isactive) {
  if (rewardadscontent) rewardadscontent->SetActive(isactive);
}

void ShopPopUp::ShopeReward(engine::GameObject* Loading) {
  ClickFeedback();
  if (TORNEL_WIRED(ads, "ShopPopUp", "ads")) ads->show_RewardAd("50Coin", 0, Loading);
}

void ShopPopUp::SetShopLoader(bool isActive) {
  if (loader) loader->SetActive(isActive);
}

void ShopPopUp::Close_Btn_Click() {
  if (screens) {
    screens->OnHomeButtonClick();  // a tab page: the Home tab slides back in
    return;
  }
  ClickFeedback();
  ClosePopup(gameObject());
}

bool ShopPopUp::showing() const {
  return gameObject().activeInHierarchy() && (!screens || screens->selectedTab() == ScreenType::Shop);
}

bool ShopPopUp::Affordable(const ShopOffer& offer) { return GeneralDataManager::Coin() >= offer.price; }

// At a price of 360, 240 coins give 120 missing and 400 coins give 0, not a negative count.
int ShopPopUp::Missing(const ShopOffer& offer) { return std::max(0, offer.price - GeneralDataManager::Coin()); }

std::string ShopPopUp::MissingText(int coins) { return "Need " + std::to_string(coins); }

bool ShopPopUp::Pointless(const ShopOffer& offer) const {
  if (offer.good != ShopGood::LivesRefill) return false;
  const int cap = lifeTimer ? lifeTimer->maxLife() : 5;
  return GeneralDataManager::life() >= cap || (lifeTimer && lifeTimer->isInfiniteLivesActive);
}

bool ShopPopUp::Buy(const ShopOffer& offer) {
  ClickFeedback();
  if (Pointless(offer) || !TORNEL_WIRED(wallet, "ShopPopUp", "wallet")) return false;
  bool bought = false;
  switch (offer.good) {
    case ShopGood::Boosters:
      // The dereference relies on each Boosters row of kShopOffers naming a booster; a new row
      // must do so too.
      bought = wallet->Buy(Currency::Coin, offer.price, CurrencyOf(*offer.booster), offer.amount);
      break;
    case ShopGood::LivesRefill: {
      const int cap = lifeTimer ? lifeTimer->maxLife() : 5;
      // Pointless has already turned away life() >= cap, so the amount is at least 1: with a cap
      // of 5 and 3 lives, 2 are bought, at the full price.
      bought = wallet->Buy(Currency::Coin, offer.price, Currency::Life, cap - GeneralDataManager::life());
      break;
    }
    case ShopGood::InfiniteLives:
      if (!TORNEL_WIRED(lifeTimer, "ShopPopUp", "lifeTimer")) return false;
      // The grant is handed to Pay instead of being run here, which ties it to the payment; 30 *
      // 60 passes 1800 seconds.
      bought = wallet->Pay(Currency::Coin, offer.price, [timer = lifeTimer.get(), seconds = offer.amount] {
        timer->AddInfiniteLives(static_cast<float>(seconds));
      });
      break;
  }
  if (!bought) {
    if (vibrationManager* haptics = vibrationManager::instance.get()) haptics->vibrateWarning();
    return false;
  }
  spdlog::info("Shop: bought {} for {} coins", offer.id, offer.price);
  if (SoundManager* sound = SoundManager::Inst()) sound->Play("Reward", false, 0);
  UpdateCoinui();
  UpdateTimerUI();
  onBought.Invoke(offer);
  return true;
}

void ShopPopUp::DrawOffers() {
  for (std::size_t k = 0; k < kShopOffers.size(); ++k) {
    const ShopOffer& offer = kShopOffers[k];
    const OfferView& view = offers[k];
    const bool pointless = Pointless(offer);
    const int missing = Missing(offer);
    // Pointless outranks missing: with full lives and 100 coins the 400-coin refill keeps its
    // normal price colour and reads "Lives are full", not "Need 300".
    if (view.price) view.price->color = missing > 0 && !pointless ? warningColor : priceColor;
    SetText(view.missing, pointless ? "Lives are full" : missing > 0 ? MissingText(missing) : "");
    if (view.missing) view.missing->color = pointless ? quietColor : warningColor;
    // A price out of reach leaves the button pressable, so the press still gets to Buy and the
    // wallet can refuse it.
    if (view.buy) view.buy->SetInteractable(!pointless);
  }
}
