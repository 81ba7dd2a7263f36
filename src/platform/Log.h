#pragma once
// Logging setup: spdlog's default logger writes to stderr (coloured) and to a rotating
// log file. Everything logs through spdlog's free functions (spdlog::info, ...).

#include <filesystem>
#include <string_view>

namespace engine {

// Replaces spdlog's default logger with one that writes to stderr and, when `file` is not
// empty, to `file` (its folder is created; 3 files of 5 MB rotate). `level` is one of
// trace, debug, info, warn, error, critical, off; another text gives info and a warning.
// May be called again (tests do): the new logger replaces the old one. A log file that
// cannot be opened leaves stderr only, with a warning. `firstLine`, when given, is written
// first at any level (the program's name and version, so every log says what wrote it).
// Call from the main thread.
void SetupLogging(const std::filesystem::path& file, std::string_view level, std::string_view firstLine = {});

}  // namespace engine
