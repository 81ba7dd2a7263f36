/*
 * Reads and writes the window's size and fullscreen flag as one small JSON object. Loading judges
 * each field by itself, so one unusable value falls back to its default while the others are kept.
 * Saving writes a side file first and then renames it over the real one.
 */
#include "platform/WindowPlacement.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <fstream>
#include <system_error>

#include "platform/BoundedJson.h"

namespace engine {
namespace {

constexpr JsonLimits kLimits{.maxBytes = 4096, .maxDepth = 2};

}  // namespace

WindowPlacement WindowPlacement::Load(const std::filesystem::path& file) {
  WindowPlacement placement;
  std::error_code missing;
  // A missing file, as on a first run, gives the default without a log line. The error code keeps
  // a failed lookup from throwing.
  if (!std::filesystem::exists(file, missing)) return placement;
  std::string error;
  const std::optional<nlohmann::json> json = ReadJsonFile(file, kLimits, error);
  if (!json || !json->is_object()) {
    spdlog::warn("WindowPlacement: {} is not a window placement ({}); opening at the default size", file.string(),
                 json ? "not an object" : error);
    return placement;
  }
  const auto side = [&](const char* key, int fallback, int smallest, int largest) {
    const auto it = json->find(key);
    if (it == json->end() || !it->is_number_integer()) return fallback;
    // A width of 100 becomes 240, while 800.5 or a string gives the default 540.
    return std::clamp(it->get<int>(), smallest, largest);
  };
  placement.size = {side("width", kDefaultSize.x, kSmallest.x, kLargest.x),
                    side("height", kDefaultSize.y, kSmallest.y, kLargest.y)};
  if (const auto it = json->find("fullscreen"); it != json->end() && it->is_boolean())
    placement.fullscreen = it->get<bool>();
  return placement;
}

bool WindowPlacement::Save(const std::filesystem::path& file) const {
  std::error_code made;
  // The result is not checked here: without the folder, opening the file below fails and is
  // reported there.
  std::filesystem::create_directories(file.parent_path(), made);
  // In the same folder as the target, so the rename stays within one file system.
  const std::filesystem::path part = file.string() + ".part";
  {
    // The enclosing block closes the stream, and so flushes it, before the rename.
    std::ofstream out(part, std::ios::trunc);
    out << nlohmann::json{{"width", size.x}, {"height", size.y}, {"fullscreen", fullscreen}}.dump() << '\n';
    if (!out) {
      spdlog::warn("WindowPlacement: cannot write {}; the window's size is not kept", part.string());
      return false;
    }
  }
  // Written whole, then put in place, so a crash never leaves half a file.
  std::error_code moved;
  std::filesystem::rename(part, file, moved);
  if (moved) {
    spdlog::warn("WindowPlacement: cannot replace {} ({}); the window's size is not kept", file.string(),
                 moved.message());
    return false;
  }
  return true;
}

}  // namespace engine
