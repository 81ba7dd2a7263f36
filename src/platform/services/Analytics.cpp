/*
 * Appends analytics events and crash messages to two text files in one folder, one line per call.
 * Each logging call checks its own switch, builds a line stamped with the current UTC time, and
 * passes it to a shared append helper that creates the folder if needed. A failed append becomes a
 * warning and is not retried, so callers carry on without a result to check.
 */
#include "platform/services/Analytics.h"

#include <spdlog/spdlog.h>

#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/RegularFile.h"

namespace engine {
namespace {

// Opens, appends and closes, so the line reaches the system before the call returns.
bool AppendLine(const std::filesystem::path& file, std::string_view line) {
  std::error_code ignored;  // a folder that cannot be made shows up as a failed open
  std::filesystem::create_directories(file.parent_path(), ignored);
  std::string error;
  return AppendToRegularFile(file, std::string(line) + '\n', error);
}

std::string OneLine(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  for (char c : text) {
    if (c == '\n') line += "\\n";
    else if (c == '\r') line += "\\r";
    else line += c;
  }
  return line;
}

}  // namespace

std::string UtcTimestamp(std::chrono::system_clock::time_point moment) {
  using namespace std::chrono;
  // Rounding down, not toward zero, keeps the remainder in 0..999 even before 1970: half a second
  // before the epoch gives -500 ms and -1 s, so the fraction printed is .500 after 23:59:59.
  const auto millis = floor<milliseconds>(moment);
  const auto secs = floor<seconds>(millis);
  const std::time_t t = system_clock::to_time_t(secs);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[40];
  const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>((millis - secs).count()));
  return text;
}

Analytics::Analytics(const std::filesystem::path& folder)
    : eventsFile_(folder / kEventsFileName), crashFile_(folder / kCrashFileName) {}

Analytics* Analytics::Find() { return Engine::HasCurrent() ? Engine::Current().GetModule<Analytics>() : nullptr; }

void Analytics::LogEvent(std::string_view name, const nlohmann::json& params) {
  if (!eventsEnabled_) return;
  if (!params.is_object()) {
    spdlog::warn("Analytics: event '{}' dropped, its params are {} instead of an object", name, params.type_name());
    return;
  }
  // A braced list of pairs that each start with a string becomes a JSON object, not an array.
  const nlohmann::json event{
      {"name", name}, {"params", params}, {"time", UtcTimestamp(std::chrono::system_clock::now())}};
  // Text that is not UTF-8 is written with replacement characters rather than refused.
  const std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (!AppendLine(eventsFile_, line))
    spdlog::warn("Analytics: cannot append to {}; event '{}' dropped", eventsFile_.string(), name);
}

void Analytics::LogCrash(std::string_view message) {
  if (!crashesEnabled_) return;
  const std::string line = UtcTimestamp(std::chrono::system_clock::now()) + " " + OneLine(message);
  if (!AppendLine(crashFile_, line))
    spdlog::warn("Analytics: cannot append to {}; crash line dropped", crashFile_.string());
}

}  // namespace engine
