#pragma once
// What the shop sells for coins, in the order its tiles show: a bundle of each booster of
// kBoosters, the lives filled up, and infinite lives for half an hour and for an hour. The
// rewarded coin offer is not in the table: it costs an advertisement, not coins, and its
// amount comes from the remote configuration (ShopAdCoins).
//
// Prices. A won level pays 10 coins, 15 to 30 when the player doubles the claim with an
// advertisement, and the daily track averages about 45 coins a day. A day of some fifteen
// wins therefore brings roughly 200 to 350 coins, so the cheapest offer is about a day's
// winnings and the dearest about two days': a player who keeps winning can buy one now and
// then, never every level. A bundle's use costs about half of a single purchase inside a
// level (225 to 345 coins), so buying ahead in the shop is the way to save.

#include <array>
#include <optional>
#include <string_view>

#include "state/Booster.h"

enum class ShopGood { Boosters, LivesRefill, InfiniteLives };

struct ShopOffer {
  std::string_view id;  // the tile's name, its buy button's ("Buy" + id) and the dump's
  std::string_view title;
  ShopGood good;
  std::optional<Booster> booster;  // for ShopGood::Boosters
  int amount;                      // uses of the booster, or seconds of infinite lives; 0 for the refill
  int price;                       // coins
};

inline constexpr int kShopBundleUses = 3;

inline constexpr std::array<ShopOffer, kBoosterCount + 3> kShopOffers{{
    {"Holes", "Holes", ShopGood::Boosters, Booster::Hole, kShopBundleUses, 360},
    {"Hammers", "Hammers", ShopGood::Boosters, Booster::Hammer, kShopBundleUses, 480},
    {"Boxes", "Boxes", ShopGood::Boosters, Booster::Box, kShopBundleUses, 420},
    {"Undo", "Undos", ShopGood::Boosters, Booster::Undo, kShopBundleUses, 360},
    {"ScrewDriver", "Drivers", ShopGood::Boosters, Booster::ScrewDriver, kShopBundleUses, 300},
    {"Refill", "Full lives", ShopGood::LivesRefill, std::nullopt, 0, 400},
    {"Infinite30", "Infinite lives", ShopGood::InfiniteLives, std::nullopt, 30 * 60, 300},
    {"Infinite60", "Infinite lives", ShopGood::InfiniteLives, std::nullopt, 60 * 60, 500},
}};

constexpr bool EveryBoosterIsSold() {
  for (const BoosterRow& row : kBoosters) {
    bool sold = false;
    for (const ShopOffer& offer : kShopOffers) sold = sold || offer.booster == row.booster;
    if (!sold) return false;
  }
  return true;
}
static_assert(EveryBoosterIsSold(), "the shop sells a bundle of every booster of kBoosters");
