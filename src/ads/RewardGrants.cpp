/*
 * Turns a reward code into changes to the player state. GrantReward tries the booster codes first,
 * then looks the code up in kGrants, whose storing entries go through Add: read the counter, add
 * to it, write it back. The result tells the caller whether to announce the grant.
 */
#include "ads/RewardGrants.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <optional>

#include "ads/RemoteAdValues.h"
#include "ads/ShopAdCoins.h"
#include "state/Booster.h"
#include "state/Counters.h"
#include "state/GeneralDataManager.h"

namespace {

using Data = GeneralDataManager;

// The amount may come from the remote configuration: any int, which must not overflow.
void Add(int (*get)(), void (*set)(int), int amount) { set(Counters::Add(get(), amount)); }

// A code that stores nothing still needs its entry: that makes GrantReward return true, and
// Give_Reward then announces the code to the listeners.
struct Grant {
  std::string_view code;
  void (*apply)();
};

// The codes other than the boosters' (whose codes are in their rows of kBoosters).
const std::array kGrants{
    Grant{"Refill", [] { Add(Data::life, Data::life, 1); }},
    Grant{"Timer", [] {}},
    Grant{"Complete", [] {}},
    Grant{"Spin", [] {}},
    Grant{"50Coin", [] { Add(Data::Coin, Data::Coin, ShopAdCoins()); }},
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
  if (const std::optional<Booster> booster = BoosterOfRewardCode(code)) {
    // Without hosted services RemoteValue gives 0: nothing is added, yet the grant still counts as
    // made.
    Data::Uses(*booster, Counters::Add(Data::Uses(*booster), RemoteValue(&HostedServices::reward_tools)));
    return true;
  }
  const auto it = std::find_if(kGrants.begin(), kGrants.end(), [&](const Grant& g) { return g.code == code; });
  if (it == kGrants.end()) {
    spdlog::warn("Rewarded ad: no grant for the reward type code \"{}\"; nothing granted", code);
    return false;
  }
  it->apply();
  return true;
}
