/*
 * Works out what an absence is worth in lives. SecondsAway turns the saved text into seconds,
 * which CatchUp applies to the saved count and countdown; neither writes to the store.
 */
#include "state/LifeClock.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "state/DateTimeText.h"

namespace LifeClock {

std::optional<std::int64_t> SecondsAway(std::string_view saved, std::chrono::sys_seconds now) {
  const auto moment = DateTimeText::ParseSeconds(saved);
  if (!moment) return std::nullopt;
  const std::int64_t away = (now - *moment).count();
  if (away < 0 || away > kFarPast.count()) {
    spdlog::info("Lives: the saved moment \"{}\" lies {}; counted as now", saved,
                 away < 0 ? "in the future" : "more than ten years back");
    return 0;
  }
  return away;
}

Lives CatchUp(Lives saved, std::int64_t away, int cap, float interval) {
  Lives now = saved;
  now.remain = static_cast<float>(static_cast<double>(saved.remain) - static_cast<double>(away));
  // Counted, not looped: a count or a countdown far out of range costs one step.
  if (now.remain <= 0 && now.count < cap) {
    // The + 1 is the life due when the countdown reaches zero. With interval 1800, remain 600,
    // away 2500, count 2 and cap 5, remain becomes -1900, two lives are due, and 1700 seconds are
    // left.
    const double due = std::floor(-static_cast<double>(now.remain) / interval) + 1;
    const double gained = std::min(due, static_cast<double>(cap) - now.count);
    now.remain = static_cast<float>(now.remain + gained * interval);
    now.count += static_cast<int>(gained);
  }
  if (now.count >= cap && static_cast<double>(away) >= static_cast<double>(cap) * interval) now.remain = interval;
  return now;
}

}  // namespace LifeClock
