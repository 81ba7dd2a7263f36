/*
 * Builds a logger over stderr and an optional rotating file, then installs it as spdlog's default.
 * Problems met on the way are held back and reported through the new logger once its level is set.
 */
#include "platform/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <string>
#include <vector>

namespace engine {

namespace {
constexpr std::size_t kFileBytes = 5 * 1024 * 1024;
constexpr std::size_t kFileCount = 3;
}  // namespace

void SetupLogging(const std::filesystem::path& file, std::string_view level, std::string_view firstLine) {
  std::vector<spdlog::sink_ptr> sinks{std::make_shared<spdlog::sinks::stderr_color_sink_mt>()};
  std::string fileProblem;
  if (!file.empty()) {
    // A folder that cannot be made raises nothing here; opening the file then fails and is caught
    // below.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    try {
      sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
          file.string(), kFileBytes, kFileCount));
    } catch (const spdlog::spdlog_ex& e) {
      // Kept as text because the logger that will report it does not exist yet.
      fileProblem = e.what();
    }
  }
  auto logger = std::make_shared<spdlog::logger>("tornel", sinks.begin(), sinks.end());
  logger->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%^%l%$] %v");
  // Flushing at info keeps the file complete when the process is killed; per-frame
  // chatter belongs at debug level.
  logger->flush_on(spdlog::level::info);
  spdlog::set_default_logger(logger);
  // Before the level is set, so that no level hides it.
  if (!firstLine.empty()) logger->info("{}", firstLine);

  const std::string name(level);
  // spdlog answers `off` for a name it does not know, so `off` counts as known just when it was
  // asked for. "loud" therefore gives info and a warning, not silence.
  const auto parsed = spdlog::level::from_str(name);
  const bool known = parsed != spdlog::level::off || name == "off";
  spdlog::set_level(known ? parsed : spdlog::level::info);
  if (!known)
    spdlog::warn("SetupLogging: unknown level \"{}\"; using info (use trace, debug, info, "
                 "warn, error, critical or off)", name);
  if (!fileProblem.empty())
    spdlog::warn("SetupLogging: cannot open the log file {} ({}); logging to stderr only",
                 file.string(), fileProblem);
}

}  // namespace engine
