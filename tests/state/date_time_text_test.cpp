/*
 * Checks the conversion between moments in UTC and their stored text, in both directions, under
 * time zones that each test sets for itself. Formatting writes local time to the second with its
 * UTC offset, and parsing has to give the same moment back, even after the zone has changed.
 * Parsing also accepts looser forms; those without an offset are read in the zone in force, so the
 * expected values hold only while the test's InZone object is alive.
 */
#include "state/DateTimeText.h"

#include <gtest/gtest.h>

#include <ctime>

#include "support/InZone.h"

using namespace std::chrono;

namespace {


DateTime Utc(int y, unsigned mo, unsigned d, int h, int mi, int s, int ms = 0) {
  return sys_days{year{y} / mo / d} + hours(h) + minutes(mi) + seconds(s) + milliseconds(ms);
}

struct FormatCase {
  const char* zone;
  DateTime moment;
  const char* text;
};

TEST(DateTimeText, FormatsLocalTimeWithItsOffsetAndReadsItBack) {
  // The two October rows lie on either side of the end of summer time and give the same local
  // 02:30: 00:30 UTC at +02:00 and 01:30 UTC at +01:00. Only the offset keeps them apart. In a
  // POSIX zone string the sign is reversed, so IST-5:30 is ahead of UTC.
  const FormatCase cases[] = {
      {kCentralEurope, Utc(2024, 1, 15, 9, 30, 0), "2024-01-15T10:30:00+01:00"},
      {kCentralEurope, Utc(2024, 7, 1, 22, 0, 5), "2024-07-02T00:00:05+02:00"},
      {kCentralEurope, Utc(2024, 10, 27, 0, 30, 0), "2024-10-27T02:30:00+02:00"},
      {kCentralEurope, Utc(2024, 10, 27, 1, 30, 0), "2024-10-27T02:30:00+01:00"},
      {"EST5EDT,M3.2.0,M11.1.0", Utc(2024, 2, 29, 4, 59, 59), "2024-02-28T23:59:59-05:00"},
      {"IST-5:30", Utc(2024, 12, 31, 18, 30, 0, 999), "2025-01-01T00:00:00+05:30"},
  };
  for (const FormatCase& c : cases) {
    InZone zone(c.zone);
    EXPECT_EQ(DateTimeText::Format(c.moment), c.text);
    // The text has no fraction, so the last row's 999 ms are lost and the moment is compared
    // rounded down to the second.
    EXPECT_EQ(DateTimeText::Parse(c.text), floor<seconds>(c.moment)) << c.text;
  }
}

TEST(DateTimeText, AStoredTextKeepsItsMomentAfterTheZoneChanges) {
  std::string text;
  {
    // This zone must end before the next one begins, hence the inner block. The text carries
    // +01:00, and that offset has to win over the New York rules in force when it is read.
    InZone zone(kCentralEurope);
    text = DateTimeText::Format(Utc(2024, 3, 5, 13, 7, 9));
  }
  InZone zone("EST5EDT,M3.2.0,M11.1.0");
  EXPECT_EQ(DateTimeText::Parse(text), Utc(2024, 3, 5, 13, 7, 9));
}

struct ParseCase {
  const char* text;
  std::optional<DateTime> expected;  // read in central European time
};

TEST(DateTimeText, ParsesIsoAndCultureFormsLeniently) {
  // A date alone means local midnight, so 2024-07-01 at +02:00 is 22:00 UTC on 30 June. With
  // slashes, AM or PM makes the month come first; without it the day does, unless that gives no
  // valid month, as in 3/13/2024, which is then read as 13 March.
  const ParseCase cases[] = {
      {"2024-03-05T14:07:09+01:00", Utc(2024, 3, 5, 13, 7, 9)},
      {"2024-03-05T14:07:09Z", Utc(2024, 3, 5, 14, 7, 9)},
      {"2024-03-05T14:07:09.250-0330", Utc(2024, 3, 5, 17, 37, 9, 250)},
      {"2024-03-05 14:07:09+05", Utc(2024, 3, 5, 9, 7, 9)},
      {"  2024-03-05T14:07:09+01:00  ", Utc(2024, 3, 5, 13, 7, 9)},
      {"2024-03-05 14:07:09", Utc(2024, 3, 5, 13, 7, 9)},
      {"2024/03/05 14:07:09", Utc(2024, 3, 5, 13, 7, 9)},
      {"2024-07-01", Utc(2024, 6, 30, 22, 0, 0)},
      {"2024-02-29 10:00", Utc(2024, 2, 29, 9, 0, 0)},
      // en-US: month first, 12-hour clock.
      {"3/5/2024 2:07:09 PM", Utc(2024, 3, 5, 13, 7, 9)},
      {"12/31/2024 12:00:00 AM", Utc(2024, 12, 30, 23, 0, 0)},
      {"1/1/2024 12:30:00 pm", Utc(2024, 1, 1, 11, 30, 0)},
      {"3/13/2024 14:07:09", Utc(2024, 3, 13, 13, 7, 9)},
      // Day first: slashes without AM/PM, dots, dashes.
      {"05/03/2024 14:07:09", Utc(2024, 3, 5, 13, 7, 9)},
      {"13/03/2024 14:07", Utc(2024, 3, 13, 13, 7, 0)},
      {"05.03.2024 14:07:09", Utc(2024, 3, 5, 13, 7, 9)},
      {"05-03-2024 14:07:09", Utc(2024, 3, 5, 13, 7, 9)},
      // Not a date-time.
      {"", std::nullopt},
      {"yesterday", std::nullopt},
      {"2024-03-05T", std::nullopt},
      {"2024-02-30 10:00:00", std::nullopt},
      {"2023-02-29", std::nullopt},
      {"13/13/2024 10:00:00", std::nullopt},
      {"2024-03-05 24:00:00", std::nullopt},
      {"2024-03-05 10:60:00", std::nullopt},
      {"2024-03-05 10:00:60", std::nullopt},
      {"3/5/2024 13:07:09 PM", std::nullopt},
      {"3/5/2024 0:07:09 AM", std::nullopt},
      {"2024-03-05T14:07:09+25:00", std::nullopt},
      {"2024-03-05 14:07:09 later", std::nullopt},
      {"5/3/24 14:07", std::nullopt},
      {"2024-03/05", std::nullopt},
  };
  InZone zone(kCentralEurope);
  for (const ParseCase& c : cases) {
    const auto parsed = DateTimeText::Parse(c.text);
    EXPECT_EQ(parsed, c.expected) << '"' << c.text << "\" read as "
                                  << (parsed ? DateTimeText::Format(*parsed) : "nothing");
  }
}

}  // namespace
