#pragma once
// The five boosters. Their numbers are the unlock gifts' `item` numbers; BoosterFromItem
// is the one place an item number becomes a booster.

#include <optional>

enum class Booster { Hole = 0, Hammer = 1, Box = 2, Undo = 3, ScrewDriver = 4 };

constexpr int kBoosterCount = 5;

// The booster numbered `item`, or none for a number outside 0..4.
constexpr std::optional<Booster> BoosterFromItem(int item) {
  if (item < 0 || item >= kBoosterCount) return std::nullopt;
  return static_cast<Booster>(item);
}
