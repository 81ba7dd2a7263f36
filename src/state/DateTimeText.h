#pragma once
// Date-times kept in the store as text. New values are written in one unambiguous form,
// ISO 8601 local time with its offset ("2024-03-05T14:07:09+01:00"); reading also accepts
// the culture forms older builds or other devices wrote, so a change of language never
// loses a stored moment.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

using DateTime = std::chrono::system_clock::time_point;

class DateTimeText {
 public:
  // The moment as local time with the offset in force then, to the second.
  static std::string Format(DateTime moment);

  // Accepts, with optional surrounding spaces:
  //   ISO 8601: "yyyy-MM-ddTHH:mm:ss[.fff][Z|±HH:mm|±HHmm]" (a space may replace the T);
  //   "yyyy-MM-dd HH:mm:ss", "yyyy/MM/dd HH:mm:ss";
  //   "M/d/yyyy h:mm:ss tt" (AM/PM), "dd/MM/yyyy HH:mm:ss", "dd.MM.yyyy HH:mm:ss", "dd-MM-yyyy HH:mm:ss".
  // Seconds may be left out, and so may the whole time (midnight). A slash date is read
  // month first when it carries AM/PM or its second number cannot be a month, else day
  // first. Without an offset the text is local time. Anything else, or an impossible
  // date or time, gives nothing, and so does a moment outside the years DateTime can hold
  // (about 1678 to 2261).
  static std::optional<DateTime> Parse(std::string_view text);
  // The same forms to the whole second (a fraction is dropped), for any year 0 to 9999.
  static std::optional<std::chrono::sys_seconds> ParseSeconds(std::string_view text);
  // The calendar date written in the text, as the forms above read it: the date the
  // writer's calendar showed, whatever its offset and the zone in force now.
  static std::optional<std::chrono::year_month_day> WrittenDate(std::string_view text);
};
