#pragma once
// The desktop window's size, position and fullscreen state, kept between runs in a small
// JSON file (Paths::WindowFile, under the XDG state folder: state that a restart reuses). A
// file that is missing, unreadable or not a placement gives the default; a size out of
// reason is brought into it, so a damaged file can never open a window of no size or of a
// million. FitTo then brings it onto the displays there are.

#include <filesystem>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// The part of one display a window may use (without panels and docks), in desktop
// coordinates, as SDL_GetDisplayUsableBounds gives it.
struct DisplayArea {
  glm::ivec2 origin{0};
  glm::ivec2 size{0};
};

struct WindowPlacement {
  static constexpr glm::ivec2 kDefaultSize{540, 960};
  static constexpr glm::ivec2 kSmallest{240, 320};
  static constexpr glm::ivec2 kLargest{16384, 16384};

  glm::ivec2 size = kDefaultSize;  // window coordinates, when not fullscreen
  bool fullscreen = false;
  std::optional<glm::ivec2> position;  // of the top-left corner; none: centred by the system

  // This placement brought onto `displays`: the display holding its position (else the
  // first) takes the whole window, its size at most that display's usable size, and a
  // position on no display comes back onto the first, centred. No displays: unchanged.
  // Pure.
  WindowPlacement FitTo(const std::vector<DisplayArea>& displays) const;

  // The placement in `file`, else the default (with a log line when the file exists but
  // cannot be used).
  static WindowPlacement Load(const std::filesystem::path& file);
  // Writes the placement, making the folder; a failure is logged and changes nothing else.
  // Returns whether it was written.
  bool Save(const std::filesystem::path& file) const;
};

}  // namespace engine
