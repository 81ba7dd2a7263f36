#pragma once
// The lives' rules over time: how long the player was away since the lives were saved,
// and what that absence gives back. In whole seconds of 64 bits, so no stored moment of
// any year can overflow the arithmetic.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace LifeClock {

// A saved moment further back than this is a clock or store fault, not an absence.
inline constexpr std::chrono::seconds kFarPast = std::chrono::days(3650);

// Seconds from the moment written as `saved` to `now`. A moment in the future (the clock
// was turned back) or further back than kFarPast counts as now, with one log line; a text
// that is not a moment gives nothing.
std::optional<std::int64_t> SecondsAway(std::string_view saved, std::chrono::sys_seconds now);

struct Lives {
  int count;
  float remain;  // seconds until the next life
};

// The lives after `away` seconds: every whole `interval` that passed is a life, up to
// `cap`, and what is left over counts towards the next one; at the cap the overshoot is
// kept. An absence long enough to fill every life from none (`cap` intervals) leaves the
// lives full with a whole interval before the next lost life comes back.
Lives CatchUp(Lives saved, std::int64_t away, int cap, float interval);

}  // namespace LifeClock
