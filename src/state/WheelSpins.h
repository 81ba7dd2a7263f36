#pragma once
// The prize wheel's stored spins: how many of the day's spins the store says were used,
// read without changing it (the wheel's screen and the state dump read it).

#include "state/DateTimeText.h"

namespace WheelSpins {

inline constexpr int kMaxSpins = 2;  // a calendar day's

// The stored "DailySpinCount" when "LastSpinDate" is today, else 0 (another day, or no or
// a damaged date); a count outside 0..kMaxSpins (a damaged store) reads as the nearer end.
int UsedToday(DateTime now);

}  // namespace WheelSpins
