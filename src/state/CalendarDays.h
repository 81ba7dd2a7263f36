#pragma once
// Calendar days in the player's local time, for the gifts that come once a day (the daily
// track, the prize wheel's spins). A stored moment counts on the date written in it, the
// date the player's calendar showed when it was written, and today is the local date of
// now: a flight across time zones turns the days over as the player's own calendar does,
// and a stored text in an older culture form (with no offset) reads the same way.

#include <chrono>
#include <functional>
#include <optional>
#include <string_view>

#include "state/DateTimeText.h"

namespace CalendarDays {

// The wall clock both gifts read; tests replace it. Empty means the system clock.
inline std::function<DateTime()> Clock;
DateTime Now();

// The local calendar date of `moment` in the zone in force now.
std::chrono::year_month_day LocalDate(DateTime moment);

// Whole calendar days from the date written in `stored` to the local date of `now`: 0 on
// the same day, 1 on the next, negative when the clock was set back. Nothing when `stored`
// is not a date-time (missing or damaged).
std::optional<int> Since(std::string_view stored, DateTime now);

}  // namespace CalendarDays
