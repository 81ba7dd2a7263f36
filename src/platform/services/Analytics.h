#pragma once
// The local stand-in for the hosted analytics and crash-reporting services. Events go to
// <folder>/analytics.jsonl, one JSON object a line: {"name", "params", "time"}, the time in
// ISO 8601 UTC with milliseconds. Crash log lines go to <folder>/crash.log, each after its
// time. Every write opens, appends and closes the file, so a crash loses nothing already
// logged and a folder that becomes writable later starts working. The game adds one
// instance as an engine module (the folder is Paths::data); without it nothing is recorded.

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/Engine.h"

namespace engine {

class Analytics final : public EngineModule {
 public:
  static constexpr std::string_view kEventsFileName = "analytics.jsonl";
  static constexpr std::string_view kCrashFileName = "crash.log";

  // Writes into `folder`, created on the first write. Both collections start on.
  explicit Analytics(const std::filesystem::path& folder);

  // The analytics module of the current engine, or null when there is none.
  static Analytics* Find();

  // Appends one event; `params` must be a JSON object. A failed write, or params that are
  // not an object, log one warning and drop the event. Never throws.
  void LogEvent(std::string_view name, const nlohmann::json& params);
  // Appends "<time> <message>"; line breaks in `message` are written as "\n" so one call
  // stays one line. A failed write logs one warning. Never throws.
  void LogCrash(std::string_view message);

  // While a collection is off its calls write nothing; the start-up of the hosted
  // services switches the two separately.
  void SetEventsEnabled(bool on) { eventsEnabled_ = on; }
  void SetCrashesEnabled(bool on) { crashesEnabled_ = on; }
  bool eventsEnabled() const { return eventsEnabled_; }
  bool crashesEnabled() const { return crashesEnabled_; }

  const std::filesystem::path& eventsFile() const { return eventsFile_; }
  const std::filesystem::path& crashFile() const { return crashFile_; }

 private:
  std::filesystem::path eventsFile_;
  std::filesystem::path crashFile_;
  bool eventsEnabled_ = true;
  bool crashesEnabled_ = true;
};

// "2024-03-09T07:05:03.042Z": `moment` in UTC, milliseconds truncated.
std::string UtcTimestamp(std::chrono::system_clock::time_point moment);

}  // namespace engine
