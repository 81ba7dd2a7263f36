/*
 * Turns stored text into a moment or a date, and a moment back into text. Reading has two stages:
 * ReadFields recognises the form and checks every number, then Moment applies the written offset
 * or the local zone. WrittenDate stops after the first stage, which is why its answer does not
 * depend on the zone in force. Parse and ParseSeconds go through both.
 */
#include "state/DateTimeText.h"

#include <cctype>
#include <cstdio>
#include <ctime>

namespace {

using namespace std::chrono;

// A cursor over the text with the few readers the forms need.
struct Reader {
  std::string_view s;
  std::size_t at = 0;

  bool Done() const { return at == s.size(); }
  // The end of the text reads as '\0', which is no digit, sign or separator, so the readers stop
  // there without a bounds check of their own.
  char Peek() const { return Done() ? '\0' : s[at]; }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++at;
    return true;
  }
  void SkipSpaces() {
    while (!Done() && std::isspace(static_cast<unsigned char>(s[at]))) ++at;
  }
  // Reads 1 to `maxDigits` digits; `digits` tells how many were read.
  bool Number(int maxDigits, int& value, int& digits) {
    // Callers pass at most 4 as `maxDigits`, so the value cannot overflow. Further digits stay
    // unread and make the next step fail.
    value = 0;
    digits = 0;
    while (digits < maxDigits && std::isdigit(static_cast<unsigned char>(Peek()))) {
      value = value * 10 + (s[at++] - '0');
      ++digits;
    }
    return digits > 0;
  }
  bool Number(int maxDigits, int& value) {
    int digits = 0;
    return Number(maxDigits, value, digits);
  }
  // "AM" or "PM" in any case: 0 for AM, 12 for PM, -1 when absent.
  int Meridiem() {
    // Nothing is consumed unless both letters match, so an offset can still be read from the same
    // place.
    if (s.size() - at < 2 || std::toupper(static_cast<unsigned char>(s[at + 1])) != 'M') return -1;
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[at])));
    if (c != 'A' && c != 'P') return -1;
    at += 2;
    return c == 'P' ? 12 : 0;
  }
};

struct Fields {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  nanoseconds fraction{0};
  std::optional<minutes> offset;
};

// Leaves the order of the three numbers open: up to four digits are allowed at either end, and
// ReadFields decides by the digit counts. Both separators must be the same character.
bool ReadDate(Reader& r, int (&n)[3], int (&digits)[3], char& separator) {
  if (!r.Number(4, n[0], digits[0])) return false;
  separator = r.Peek();
  if (separator != '-' && separator != '/' && separator != '.') return false;
  return r.Take(separator) && r.Number(2, n[1], digits[1]) && r.Take(separator) &&
         r.Number(4, n[2], digits[2]);
}

bool ReadTime(Reader& r, Fields& f) {
  if (!r.Number(2, f.hour) || !r.Take(':') || !r.Number(2, f.minute)) return false;
  if (r.Take(':')) {
    if (!r.Number(2, f.second)) return false;
    if (r.Take('.') || r.Take(',')) {
      int scale = 1'000'000'000, any = 0;
      while (std::isdigit(static_cast<unsigned char>(r.Peek()))) {
        // Each digit is worth a tenth of the one before: ".25" adds 2 * 100'000'000 and 5 *
        // 10'000'000, giving 250 ms. After nine digits the scale is 0, so more digits are read but
        // add nothing.
        scale /= 10;
        f.fraction += nanoseconds((r.s[r.at++] - '0') * scale);
        ++any;
      }
      if (!any) return false;
    }
  }
  return true;
}

bool ReadOffset(Reader& r, Fields& f) {
  if (r.Take('Z') || r.Take('z')) {
    f.offset = minutes(0);
    return true;
  }
  const char sign = r.Peek();
  // No offset is not an error: `f.offset` stays empty and Moment falls back on local time.
  if (sign != '+' && sign != '-') return true;
  ++r.at;
  int hours = 0, mins = 0, digits = 0;
  if (!r.Number(2, hours, digits) || digits != 2) return false;
  r.Take(':');
  if (std::isdigit(static_cast<unsigned char>(r.Peek())) && (!r.Number(2, mins, digits) || digits != 2))
    return false;
  if (hours > 14 || mins > 59) return false;
  // "+0530" gives 330 minutes and "-03:30" gives -210. The sign covers the minutes as well as the
  // hours.
  f.offset = minutes((hours * 60 + mins) * (sign == '-' ? -1 : 1));
  return true;
}

std::optional<Fields> ReadFields(std::string_view text) {
  Reader r{text};
  Fields f;
  int n[3], digits[3];
  char separator = 0;
  r.SkipSpaces();
  if (!ReadDate(r, n, digits, separator)) return std::nullopt;
  int meridiem = -1;
  const std::size_t afterDate = r.at;
  // A time must follow a 'T', or spaces with more text after them. Trailing spaces alone leave the
  // time at midnight.
  if (r.Take('T') || (r.SkipSpaces(), r.at > afterDate && !r.Done())) {
    if (!ReadTime(r, f)) return std::nullopt;
    r.SkipSpaces();
    meridiem = r.Meridiem();
    r.SkipSpaces();
    if (!ReadOffset(r, f)) return std::nullopt;
  }
  r.SkipSpaces();
  if (!r.Done()) return std::nullopt;

  if (digits[0] == 4) {
    f.year = n[0], f.month = n[1], f.day = n[2];
  } else if (digits[2] == 4) {
    // "3/25/2024" is 25 March, as 25 cannot be a month; "3/4/2024" is 3 April, but 4 March with AM
    // or PM after its time. A first number above 12 is a day in either case.
    const bool monthFirst = separator == '/' && n[0] <= 12 && (meridiem >= 0 || n[1] > 12);
    f.year = n[2];
    f.month = monthFirst ? n[0] : n[1];
    f.day = monthFirst ? n[1] : n[0];
  } else {
    return std::nullopt;
  }
  if (meridiem >= 0) {
    if (f.hour < 1 || f.hour > 12) return std::nullopt;
    // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
    f.hour = f.hour % 12 + meridiem;
  }
  const year_month_day date{year(f.year), month(static_cast<unsigned>(f.month)),
                            day(static_cast<unsigned>(f.day))};
  // `ok` knows month lengths and leap years, so 30 February is refused here and mktime never gets
  // the chance to roll it into March.
  if (!date.ok() || f.hour > 23 || f.minute > 59 || f.second > 59) return std::nullopt;
  return f;
}

// The moment the fields name, in whole seconds: the offset when the text has one, else the
// local time zone's rules for that date. Seconds of 64 bits hold every year the text can.
sys_seconds Moment(const Fields& f) {
  const auto sinceMidnight = hours(f.hour) + minutes(f.minute) + seconds(f.second);
  // Local time is ahead of UTC by the offset, hence the subtraction: 14:07:09+01:00 is 13:07:09
  // UTC.
  if (f.offset) return sys_days{year(f.year) / f.month / f.day} + sinceMidnight - *f.offset;
  std::tm local{};
  local.tm_year = f.year - 1900;
  local.tm_mon = f.month - 1;
  local.tm_mday = f.day;
  local.tm_hour = f.hour;
  local.tm_min = f.minute;
  local.tm_sec = f.second;
  // A negative value makes mktime work out whether daylight saving time applies on that date.
  local.tm_isdst = -1;
  return sys_seconds{seconds{std::mktime(&local)}};
}

}  // namespace

std::string DateTimeText::Format(DateTime moment) {
  const std::time_t secs = system_clock::to_time_t(floor<seconds>(moment));
  std::tm local{};
  localtime_r(&secs, &local);
  char text[48];
  const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  const long offset = local.tm_gmtoff;
  // The sign is printed apart, so hours and minutes come from the magnitude: -12600 seconds gives
  // "-03:30".
  const long magnitude = offset < 0 ? -offset : offset;
  std::snprintf(text + n, sizeof text - n, "%c%02ld:%02ld", offset < 0 ? '-' : '+',
                magnitude / 3600, magnitude % 3600 / 60);
  return text;
}

std::optional<sys_seconds> DateTimeText::ParseSeconds(std::string_view text) {
  const auto f = ReadFields(text);
  if (!f) return std::nullopt;
  return Moment(*f);
}

std::optional<year_month_day> DateTimeText::WrittenDate(std::string_view text) {
  const auto f = ReadFields(text);
  if (!f) return std::nullopt;
  return year_month_day{year(f->year), month(static_cast<unsigned>(f->month)), day(static_cast<unsigned>(f->day))};
}

std::optional<DateTime> DateTimeText::Parse(std::string_view text) {
  const auto f = ReadFields(text);
  if (!f) return std::nullopt;
  const sys_seconds moment = Moment(*f);
  // A second inside each end, so the fraction cannot carry the sum past it.
  const sys_seconds earliest = time_point_cast<seconds>(DateTime::min()) + seconds(1);
  const sys_seconds latest = time_point_cast<seconds>(DateTime::max()) - seconds(1);
  // Must come before the cast below, since DateTime's finer ticks would overflow on a year such as
  // 9999.
  if (moment < earliest || moment > latest) return std::nullopt;
  return time_point_cast<DateTime::duration>(moment) + duration_cast<DateTime::duration>(f->fraction);
}
