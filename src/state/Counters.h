#pragma once
// The counters the game adds to (coins, screws, lives, boosters, the level number) and the
// bound each is kept within, either way: no win, reward or purchase can overflow one, and
// a stored value past its bound (a store edited by hand, written by another build) reads
// as the bound. PrefManager applies the bounds to every read and write of these keys.

#include <optional>
#include <string_view>

namespace Counters {

inline constexpr int kMaxCoins = 999'999'999;    // "Coin"
inline constexpr int kMaxScrews = 999'999'999;   // "Screw", "TotalScrew", "CurrentHomeScrew"
inline constexpr int kMaxBoosters = 9'999;       // "Boxes", "Holes", "Hammers", "Undo", "ScrewDriver"
inline constexpr int kMaxLives = 9'999;          // "life": bought lives may pass the regenerating cap
inline constexpr int kMaxLevelNumber = 99'999;   // "LevelNo"

// The bound of a counter key, or nothing for a key that is not a counter.
std::optional<int> BoundOf(std::string_view key);

// `current` + `amount` without overflow: past the int range it stops at its edge. The
// key's own bound is applied when the sum is stored.
int Add(int current, int amount);

}  // namespace Counters
