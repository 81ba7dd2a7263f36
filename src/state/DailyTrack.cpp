/*
 * Answers questions about the daily track from three stored values: the day, the claim flag and
 * the moment of the last check. The caller passes `now`, so one moment can serve several
 * questions.
 */
#include "state/DailyTrack.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "state/CalendarDays.h"
#include "state/StoreKeys.h"

namespace DailyTrack {
namespace {

engine::PreferenceStore& Store() { return engine::Engine::Current().prefs(); }

std::optional<int> DaysSinceCheck(DateTime now) {
  return CalendarDays::Since(Store().GetString(StoreKeys::LastLoginDate), now);
}

}  // namespace

int StoredDay() {
  return std::clamp(Store().GetInt(StoreKeys::CurrentDay.name, StoreKeys::CurrentDay.missing), 1, kWeekDone);
}

bool StoredClaimed() { return Store().GetInt(StoreKeys::RewardClaimed.name, StoreKeys::RewardClaimed.missing) == 1; }

bool GiftWaiting(DateTime now) {
  const auto days = DaysSinceCheck(now);
  if (days && *days >= 1) return true;
  // A first look (no moment stored) clears the claim; a finished week waits for tomorrow.
  return StoredDay() <= kTotalDays && (!days || !StoredClaimed());
}

// Unlike GiftWaiting, a track never looked at gives false here, and so does a clock set back,
// where the day count is negative.
bool NewDaySinceCheck(DateTime now) {
  const auto days = DaysSinceCheck(now);
  return days && *days >= 1;
}

}  // namespace DailyTrack
