#pragma once
// What the stored seven-day track says, read without changing it: the day that can be
// claimed next, whether today's gift is still waiting, whether a calendar day has begun
// since the track was last looked at. The daily-reward screen moves the track; the home
// screen's badge and its once-a-day opening only read it.

#include "state/DateTimeText.h"

namespace DailyTrack {

inline constexpr int kTotalDays = 7;
// "CurrentDay" once day 7 has been claimed, until the next calendar day.
inline constexpr int kWeekDone = kTotalDays + 1;

// The stored "CurrentDay", held to 1..kWeekDone: a value outside (a damaged store) reads as
// the nearer end, which the daily-reward screen writes back with a log line.
int StoredDay();
// Whether "RewardClaimed" says today's gift has been taken.
bool StoredClaimed();
// Whether a gift can be claimed at `now`: always on a calendar day after the last check
// (or with none stored), else unless it was claimed.
bool GiftWaiting(DateTime now);
// Whether the track was looked at before and a later calendar day has begun since.
bool NewDaySinceCheck(DateTime now);

}  // namespace DailyTrack
