/*
 * Judges the stored spin count by the stored date, so a new day needs no reset before it is read.
 */
#include "state/WheelSpins.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "state/CalendarDays.h"
#include "state/StoreKeys.h"

namespace WheelSpins {

int UsedToday(DateTime now) {
  const engine::PreferenceStore& store = engine::Engine::Current().prefs();
  const auto days = CalendarDays::Since(store.GetString(StoreKeys::LastSpinDate), now);
  // Two spins stored yesterday give a day difference other than 0 and read as none used.
  if (!days || *days != 0) return 0;
  return std::clamp(store.GetInt(StoreKeys::DailySpinCount.name, StoreKeys::DailySpinCount.missing), 0, kMaxSpins);
}

}  // namespace WheelSpins
