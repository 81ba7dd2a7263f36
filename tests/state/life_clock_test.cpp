// The lives' time rules: the absence measured from a stored moment of any year without
// overflow (a moment in the future or further back than ten years counting as now), and
// what an absence gives back.

#include "state/LifeClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "platform/LogCapture.h"
#include "state/DateTimeText.h"

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

const sys_seconds kNow = sys_days{year{2026} / 3 / 5} + 14h + 7min + 9s;

TEST(LifeClock, TheAbsenceSinceAStoredMomentIsBoundedAndNeverOverflows) {
  struct Case {
    std::string saved;
    std::optional<std::int64_t> away;
    bool logged;  // counted as now, with one line
  };
  const Case cases[] = {
      {"2026-03-05T14:07:09Z", 0, false},
      {"2026-03-05T13:07:09Z", 3600, false},
      {"2026-02-03T14:07:09Z", 30 * 86400, false},              // a month away
      {"2016-03-08T14:07:09Z", 3649 * 86400LL, false},           // just inside ten years
      {"2016-03-05T14:07:09Z", 0, true},                         // further back: a clock fault
      {"2026-03-05T15:07:09Z", 0, true},                         // the clock was turned back
      {"1500-01-01T00:00:00Z", 0, true},                         // outside what nanoseconds hold
      {"1500-01-01 00:00:00", 0, true},                          // the same in local time
      {"3000-06-01T12:00:00+02:00", 0, true},
      {"9999-12-31T23:59:59-14:00", 0, true},
      {"0000-01-01T00:00:00Z", 0, true},
      {"garbage", std::nullopt, false},
      {"", std::nullopt, false},
      {"2026-13-45T99:99:99Z", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    LogCapture log;
    EXPECT_EQ(LifeClock::SecondsAway(c.saved, kNow), c.away);
    const std::string lines = log.text();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), c.logged ? 1 : 0) << lines;
  }
}

TEST(LifeClock, ParsedMomentsOutsideTheNanosecondRangeAreRefusedNotWrapped) {
  for (const char* text : {"1500-01-01T00:00:00Z", "3000-01-01T00:00:00Z", "1677-01-01T00:00:00Z"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(DateTimeText::ParseSeconds(text).has_value());
    EXPECT_FALSE(DateTimeText::Parse(text).has_value());
  }
  EXPECT_EQ(DateTimeText::ParseSeconds("3000-01-01T00:00:00Z")->time_since_epoch().count(), 32503680000);
  EXPECT_TRUE(DateTimeText::Parse("2261-12-31T00:00:00Z").has_value());
}

TEST(LifeClock, AnAbsenceGivesBackWholeIntervalsUpToTheCap) {
  struct Case {
    const char* what;
    int lives;
    float remain;
    std::int64_t away;
    int livesAfter;
    float remainAfter;
  };
  const Case cases[] = {
      {"two hours: the overshoot is kept", 3, 100, 7200, 5, -3500},
      {"the seconds past a life count on", 4, 10, 40, 5, 1770},
      {"below the cap the countdown runs on", 1, 100, 2000, 3, 1700},
      {"not yet a life", 2, 500, 100, 2, 400},
      {"no time", 3, 100, 0, 3, 100},
      {"a month: full, and a whole interval next", 3, 100, 30 * 86400, 5, 1800},
      {"a month at full lives", 5, 1800, 30 * 86400, 5, 1800},
      {"exactly long enough to fill from none", 0, 1800, 9000, 5, 1800},
      {"a count far below zero stays short of the cap", -9999, 100, 30 * 86400, -9999 + 1440, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LifeClock::Lives after = LifeClock::CatchUp({c.lives, c.remain}, c.away, 5, 1800);
    EXPECT_EQ(after.count, c.livesAfter);
    EXPECT_NEAR(after.remain, c.remainAfter, 1e-3f);
  }
}

}  // namespace
