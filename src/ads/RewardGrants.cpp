#include "ads/RewardGrants.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>

#include "ads/RemoteAdValues.h"
#include "level/CountDownTimer.h"
#include "level/GameManager.h"
#include "level/Level_Complete.h"
#include "level/LifeTimer.h"
#include "level/UIManager.h"
#include "platform/Engine.h"
#include "puzzle/ScrewManager.h"
#include "state/Counters.h"
#include "state/GeneralDataManager.h"

namespace {

using Data = GeneralDataManager;
using Popup = engine::Ref<engine::GameObject> GameManager::*;

// The amount may come from the remote configuration: any int, which must not overflow.
void Add(int (*get)(), void (*set)(int), int amount) { set(Counters::Add(get(), amount)); }

// A booster bought by an ad from its purchase popup, which closes.
void Booster(int (*get)(), void (*set)(int), Popup purchasePopup) {
  Add(get, set, RemoteValue(&HostedServices::reward_tools));
  if (GameManager* game = GameManager::Instance())
    if (engine::GameObject* popup = (game->*purchasePopup).get()) popup->SetActive(false);
  if (UIManager* hud = UIManager::Instance()) {
    hud->setparentBack();
    hud->UpdateUi();
  }
}

void Life() {
  Add(Data::life, Data::life, 1);
  if (LifeTimer* timer = LifeTimer::Inst()) timer->UpdateTimerUI();
  // In a level the life restarts it; elsewhere the player simply has one more.
  if (UIManager::Instance()) {
    HostedServices::FailLevel(ScrewManager::CurrentLevel);
    engine::Engine::Current().scenes().LoadScene("Gameplay");
  }
}

struct Grant {
  std::string_view code;
  void (*apply)();
};

const std::array kGrants{
    Grant{"Holes", [] { Booster(Data::Holes, Data::Holes, &GameManager::HolePurchaseObject); }},
    Grant{"Hammer", [] { Booster(Data::Hammers, Data::Hammers, &GameManager::HammerPurchaseObject); }},
    Grant{"Boxes", [] { Booster(Data::Boxes, Data::Boxes, &GameManager::BoxPurchaseObject); }},
    Grant{"Undo", [] { Booster(Data::Undo, Data::Undo, &GameManager::UndoPurchaseObject); }},
    Grant{"Refill", Life},
    Grant{"Timer",
          [] {
            if (CountDownTimer* timer = CountDownTimer::Inst()) timer->OncallBackReward();
          }},
    Grant{"Complete",
          [] {
            if (Level_Complete* complete = Level_Complete::Inst()) complete->OncallBackReward();
          }},
    Grant{"50Coin", [] { Add(Data::Coin, Data::Coin, RemoteValue(&HostedServices::videoreward)); }},
    Grant{"1_day", [] { Add(Data::Coin, Data::Coin, 50); }},
    Grant{"2_day", [] { Add(Data::Holes, Data::Holes, 1); }},
    Grant{"3_day", [] { Add(Data::Coin, Data::Coin, 35); }},
    Grant{"4_day", [] { Add(Data::Boxes, Data::Boxes, 2); }},
    Grant{"5_day", [] { Add(Data::Coin, Data::Coin, 90); }},
    Grant{"6_day", [] { Add(Data::Hammers, Data::Hammers, 2); }},
    Grant{"7_day",
          [] {
            Add(Data::Boxes, Data::Boxes, 2);
            Add(Data::Coin, Data::Coin, 130);
          }},
};

}  // namespace

bool GrantReward(std::string_view code) {
  const auto it = std::find_if(kGrants.begin(), kGrants.end(), [&](const Grant& g) { return g.code == code; });
  if (it == kGrants.end()) {
    spdlog::warn("Rewarded ad: no grant for the reward type code \"{}\"; nothing granted", code);
    return false;
  }
  it->apply();
  return true;
}
