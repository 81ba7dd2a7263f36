/*
 * Clamps the remote videoreward to the coins paid, so 800 pays 500 and -5 pays 0; the overload
 * without arguments passes in the hosted value.
 */
#include "ads/ShopAdCoins.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <optional>

#include "ads/RemoteAdValues.h"

int ShopAdCoins(int configured) {
  const int held = std::clamp(configured, 0, kShopAdCoinsMost);
  static std::optional<int> logged;
  if (held != configured && logged != configured) {
    spdlog::warn("Shop: the rewarded coin offer's videoreward {} is outside 0..{}; it pays {}", configured,
                 kShopAdCoinsMost, held);
    logged = configured;
  }
  return held;
}

int ShopAdCoins() { return ShopAdCoins(RemoteValue(&HostedServices::videoreward)); }
