#include "state/CalendarDays.h"

#include <ctime>

namespace CalendarDays {

using namespace std::chrono;

DateTime Now() { return Clock ? Clock() : system_clock::now(); }

year_month_day LocalDate(DateTime moment) {
  const std::time_t secs = system_clock::to_time_t(floor<seconds>(moment));
  std::tm local{};
  localtime_r(&secs, &local);
  return year_month_day{year(local.tm_year + 1900), month(static_cast<unsigned>(local.tm_mon + 1)),
                        day(static_cast<unsigned>(local.tm_mday))};
}

std::optional<int> Since(std::string_view stored, DateTime now) {
  const auto written = DateTimeText::WrittenDate(stored);
  if (!written) return std::nullopt;
  // Both dates lie within years 0 to 9999, so the difference fits an int many times over.
  return static_cast<int>((sys_days{LocalDate(now)} - sys_days{*written}).count());
}

}  // namespace CalendarDays
