#pragma once
// The desktop window's size and fullscreen state, kept between runs in a small JSON file
// (Paths::WindowFile, under the XDG state folder: state that a restart reuses). A file that
// is missing, unreadable or not a placement gives the default; a size out of reason is
// brought into it, so a damaged file can never open a window of no size or of a million.

#include <filesystem>

#include <glm/glm.hpp>

namespace engine {

struct WindowPlacement {
  static constexpr glm::ivec2 kDefaultSize{540, 960};
  static constexpr glm::ivec2 kSmallest{240, 320};
  static constexpr glm::ivec2 kLargest{16384, 16384};

  glm::ivec2 size = kDefaultSize;  // window coordinates, when not fullscreen
  bool fullscreen = false;

  // The placement in `file`, else the default (with a log line when the file exists but
  // cannot be used).
  static WindowPlacement Load(const std::filesystem::path& file);
  // Writes the placement, making the folder; a failure is logged and changes nothing else.
  // Returns whether it was written.
  bool Save(const std::filesystem::path& file) const;
};

}  // namespace engine
