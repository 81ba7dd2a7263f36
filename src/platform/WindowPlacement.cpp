/*
 * Reads a window placement from a small JSON file, fits it to the displays at hand and writes it
 * back. Load checks and bounds the values field by field, and FitTo computes a new placement from
 * them without touching the file or the screen. Save writes a neighbouring file first and then
 * renames it over the real one.
 */
#include "platform/WindowPlacement.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdint>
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
  // The error_code form does not throw. A file that is absent gives the default without a log
  // line.
  if (!std::filesystem::exists(file, missing)) return placement;
  std::string error;
  const std::optional<nlohmann::json> json = ReadJsonFile(file, kLimits, error);
  if (!json || !json->is_object()) {
    spdlog::warn("WindowPlacement: {} is not a window placement ({}); opening at the default size", file.string(),
                 json ? "not an object" : error);
    return placement;
  }
  // A width of 100 becomes 240; one that is missing, a string or 540.5 gives the fallback.
  const auto side = [&](const char* key, int fallback, int smallest, int largest) {
    const auto it = json->find(key);
    if (it == json->end() || !it->is_number_integer()) return fallback;
    return std::clamp(it->get<int>(), smallest, largest);
  };
  placement.size = {side("width", kDefaultSize.x, kSmallest.x, kLargest.x),
                    side("height", kDefaultSize.y, kSmallest.y, kLargest.y)};
  if (const auto it = json->find("fullscreen"); it != json->end() && it->is_boolean())
    placement.fullscreen = it->get<bool>();
  // Far past any desktop is off every display, which FitTo mends; the bound keeps the sums
  // there from overflowing.
  constexpr int kFarthest = 1 << 24;
  // The position counts only as a pair: if either coordinate is missing or not an integer, it
  // stays empty. Clamping is done in 64 bits before narrowing, so 5000000000 becomes 16777216.
  const auto x = json->find("x"), y = json->find("y");
  if (x != json->end() && y != json->end() && x->is_number_integer() && y->is_number_integer())
    placement.position = glm::ivec2{std::clamp<std::int64_t>(x->get<std::int64_t>(), -kFarthest, kFarthest),
                                    std::clamp<std::int64_t>(y->get<std::int64_t>(), -kFarthest, kFarthest)};
  return placement;
}

WindowPlacement WindowPlacement::FitTo(const std::vector<DisplayArea>& displays) const {
  if (displays.empty()) return *this;
  const auto holds = [](const DisplayArea& d, glm::ivec2 p) {
    // The right and bottom edges are exclusive, so a point on the border of two adjoining displays
    // belongs to one of them.
    return p.x >= d.origin.x && p.y >= d.origin.y && p.x < d.origin.x + d.size.x && p.y < d.origin.y + d.size.y;
  };
  const DisplayArea* on = nullptr;
  if (position)
    for (const DisplayArea& d : displays)
      if (holds(d, *position)) {
        on = &d;
        break;
      }
  const DisplayArea& area = on ? *on : displays.front();
  WindowPlacement fitted = *this;
  // The display's limit is applied last and wins over kSmallest: a width of 200 grows to 240, but
  // on a display 200 wide it stays 200.
  fitted.size = glm::min(glm::max(size, kSmallest), glm::max(area.size, glm::ivec2(1)));
  if (!position) return fitted;
  // On a 1920x1040 area at the origin, a 540x960 window from no display lands at (690, 40), and
  // one at (1700, 200) moves to (1380, 80).
  if (!on) {
    fitted.position = area.origin + (area.size - fitted.size) / 2;
  } else {
    // Wholly on its display: a window hanging off the edge moves back in.
    fitted.position = glm::clamp(*position, area.origin, area.origin + area.size - fitted.size);
  }
  return fitted;
}

bool WindowPlacement::Save(const std::filesystem::path& file) const {
  std::error_code made;
  // The error is not read: without the folder, the stream below fails to open and that is logged.
  std::filesystem::create_directories(file.parent_path(), made);
  const std::filesystem::path part = file.string() + ".part";
  {
    // The inner scope closes the stream, flushing it, before the rename.
    std::ofstream out(part, std::ios::trunc);
    nlohmann::json json{{"width", size.x}, {"height", size.y}, {"fullscreen", fullscreen}};
    if (position) {
      json["x"] = position->x;
      json["y"] = position->y;
    }
    out << json.dump() << '\n';
    if (!out) {
      spdlog::warn("WindowPlacement: cannot write {}; the window's size is not kept", part.string());
      return false;
    }
  }
  // Written whole, then put in place, so a crash never leaves half a file.
  std::error_code moved;
  std::filesystem::rename(part, file, moved);
  // The earlier file is still in place then, and the .part file remains until a later Save
  // truncates it.
  if (moved) {
    spdlog::warn("WindowPlacement: cannot replace {} ({}); the window's size is not kept", file.string(),
                 moved.message());
    return false;
  }
  return true;
}

}  // namespace engine
