/*
 * Holds the table that ties counter keys to their bounds, and an addition that cannot wrap around.
 */
#include "state/Counters.h"

#include <array>
#include <limits>
#include <utility>

namespace Counters {

// Names match exactly, case included: "life" has a bound, "Life" has none.
std::optional<int> BoundOf(std::string_view key) {
  static constexpr std::array<std::pair<std::string_view, int>, 11> kBounds = {{
      {"Coin", kMaxCoins},
      {"Screw", kMaxScrews},
      {"TotalScrew", kMaxScrews},
      {"CurrentHomeScrew", kMaxScrews},
      {"Boxes", kMaxBoosters},
      {"Holes", kMaxBoosters},
      {"Hammers", kMaxBoosters},
      {"Undo", kMaxBoosters},
      {"ScrewDriver", kMaxBoosters},
      {"life", kMaxLives},
      {"LevelNo", kMaxLevelNumber},
  }};
  for (const auto& [name, bound] : kBounds)
    if (name == key) return bound;
  return std::nullopt;
}

int Add(int current, int amount) {
  int sum = 0;
  if (!__builtin_add_overflow(current, amount, &sum)) return sum;
  // Only operands of the same sign can overflow, so the sign of the amount picks the edge:
  // 2147483647 + 1 stays 2147483647.
  return amount > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace Counters
