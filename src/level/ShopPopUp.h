#pragma once
// The shop, the same in both scenes: on the home map it is the Shop tab's page of the
// bottom bar, in a level a popup opened when coins run short. It shows the coins, the lives
// with their refill countdown (or the infinite-lives time, or "Full"), the offers of
// kShopOffers, each with its price in the warning colour and the coins missing while the
// player cannot pay it, and the rewarded coin offer ("50Coin"), shown by the remote switch.
//
// Every purchase is one store transaction through the wallet: the coins and the goods are
// written together, so a process killed at any moment keeps both or neither. Short of
// coins, the wallet announces it (the scene shows its toast) and nothing changes.
//
// While it is open, the level's countdown is held; it runs again when the shop closes.
// It lives beside the lives and the countdown it drives rather than with the side screens.

#include <array>
#include <string>
#include <vector>

#include "level/ShopOffers.h"
#include "platform/Color.h"
#include "platform/Engine.h"
#include "platform/Signal.h"
#include "state/SingletonComponent.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class AdsController;
class CountDownTimer;
class HostedServices;
class LifeTimer;
class Screen_Manager;
class Wallet;

class ShopPopUp : public SingletonComponent<ShopPopUp> {
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;
  using TextRef = engine::Ref<engine::Text>;

  // One offer's tile, as the view builder drew it.
  struct OfferView {
    TextRef price;    // the price, in the warning colour while the coins fall short
    TextRef missing;  // "Need N" while they do; empty otherwise
    engine::Ref<engine::Button> buy;
  };

  // --- scene data ---
  ObjectRef loader;            // the busy indicator of the rewarded offer's button
  ObjectRef rewardadscontent;  // the rewarded coin offer
  // What each offer gives ("×3", "30 min"), in kShopOffers' order; the rewarded offer's
  // coin amount last.
  std::vector<TextRef> rewardCoins;
  TextRef Coinstext;
  TextRef OutOfLifeTimer;  // the refill countdown, the infinite-lives time, or "Full"
  TextRef RemainingLives;  // the lives, or "∞"
  std::array<OfferView, kShopOffers.size()> offers;
  engine::Color priceColor = engine::Color::White();
  engine::Color warningColor{1, 0, 0, 1};  // a price the coins fall short of, and what is missing
  engine::Color quietColor{0.5f, 0.5f, 0.5f, 1};  // "Lives are full"

  // --- handed in by the scene builder ---
  engine::Ref<Wallet> wallet;
  engine::Ref<LifeTimer> lifeTimer;
  engine::Ref<CountDownTimer> levelCountdown;  // the level's, held while open; none at home or untimed
  engine::Ref<AdsController> ads;
  engine::Ref<const HostedServices> remote;
  engine::Ref<Screen_Manager> screens;  // at home: closing goes back to the Home tab

  // --- announcements ---
  engine::Signal<const ShopOffer&> onBought;

  void UpdateCoinui();
  void UpdateTimerUI();
  // The rewarded offer's label: the coins it pays now.
  void setrewardcoin();
  void rewardadstatus(bool isactive);
  // Asks for the rewarded advertisement "50Coin"; `Loading` is its button's indicator.
  void ShopeReward(engine::GameObject* Loading);
  void SetShopLoader(bool isActive);
  void Close_Btn_Click();
  // The press on an offer's buy button: pays and delivers in one transaction. Says whether
  // it was bought; false when short of coins or when the goods would change nothing
  // (the lives are full already).
  bool Buy(const ShopOffer& offer);

  // Whether the player sees the shop: its popup open, or at home its tab selected.
  bool showing() const;
  // Whether the offer can be bought now, and the coins it lacks.
  static bool Affordable(const ShopOffer& offer);
  static int Missing(const ShopOffer& offer);
  // Whether buying it now would change nothing.
  bool Pointless(const ShopOffer& offer) const;
  // The text of the coins an offer lacks ("Need 120").
  static std::string MissingText(int coins);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void DrawOffers();
};
