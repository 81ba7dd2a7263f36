#pragma once
// The five boosters and the one table of what each costs, when it comes and how it is
// stored. Everything that shows, charges, unlocks or grants a booster reads its row here;
// a new booster is a new enumerator, a new row and its art in the booster bar's view.
//
// The enumerators' numbers are the unlock gifts' `item` numbers; BoosterFromItem is the
// one place an item number becomes a booster.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

#include "state/StoreKeys.h"

enum class Booster { Hole = 0, Hammer = 1, Box = 2, Undo = 3, ScrewDriver = 4 };

constexpr int kBoosterCount = 5;

struct BoosterRow {
  Booster booster;
  IntKey uses;                  // the stored count; every booster starts with one use
  IntKey giftFlag;              // 1 once its unlock gift has been presented
  int unlockLevel;              // the stored level from which its unlock gift comes
  int price;                    // coins for Coin_tools uses; 0: not for sale
  std::string_view rewardCode;  // the rewarded ad paying reward_tools uses; empty: none
  bool challengeOnly;           // given and live in challenge levels only
  bool liveInChallenge;         // its button comes live in challenge levels
};

inline constexpr std::array<BoosterRow, kBoosterCount> kBoosters{{
    {Booster::Hole, {"Holes", 1}, StoreKeys::UH, 4, 225, "Holes", false, true},
    {Booster::Hammer, {"Hammers", 1}, StoreKeys::Ham, 9, 345, "Hammer", false, true},
    // Challenge levels have no second box: a given gift leaves its placeholder there.
    {Booster::Box, {"Boxes", 1}, StoreKeys::Bx, 14, 285, "Boxes", false, false},
    {Booster::Undo, {"Undo", 1}, StoreKeys::Ud, 2, 235, "Undo", false, true},
    // Costs nothing and has no "get more" popup.
    {Booster::ScrewDriver, {"ScrewDriver", 1}, StoreKeys::Sd, 5, 0, "", true, true},
}};

constexpr bool RowsFollowTheEnum() {
  for (std::size_t i = 0; i < kBoosters.size(); ++i)
    if (static_cast<std::size_t>(kBoosters[i].booster) != i) return false;
  return true;
}
static_assert(RowsFollowTheEnum(), "kBoosters is indexed by Booster: one row per enumerator, in order");

constexpr const BoosterRow& RowOf(Booster booster) { return kBoosters[static_cast<std::size_t>(booster)]; }

// The booster numbered `item`, or none for a number outside 0..4.
constexpr std::optional<Booster> BoosterFromItem(int item) {
  if (item < 0 || item >= kBoosterCount) return std::nullopt;
  return static_cast<Booster>(item);
}

// The booster a rewarded ad's reward type code pays uses of, or none.
constexpr std::optional<Booster> BoosterOfRewardCode(std::string_view code) {
  if (code.empty()) return std::nullopt;
  for (const BoosterRow& row : kBoosters)
    if (row.rewardCode == code) return row.booster;
  return std::nullopt;
}

// The order in which the unlock gifts come: the everyday boosters by their unlock level,
// then the challenge-only ones. One gift per level start, the first one not given yet.
constexpr std::array<Booster, kBoosterCount> GiftOrder() {
  std::array<Booster, kBoosterCount> order{};
  std::size_t n = 0;
  for (const bool challengeOnly : {false, true})
    for (const BoosterRow& row : kBoosters)
      if (row.challengeOnly == challengeOnly) order[n++] = row.booster;
  for (std::size_t i = 1; i < n; ++i)  // a stable insertion sort by level within each group
    for (std::size_t j = i; j > 0; --j) {
      const BoosterRow &a = RowOf(order[j - 1]), &b = RowOf(order[j]);
      if (a.challengeOnly != b.challengeOnly || a.unlockLevel <= b.unlockLevel) break;
      std::swap(order[j - 1], order[j]);
    }
  return order;
}
