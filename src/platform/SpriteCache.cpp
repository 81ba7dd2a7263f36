/*
 * Finds sprites by name in a list of folders and loads each combination of name, scale and pivot
 * once. Later requests share the stored result, which is null if loading failed.
 */
#include "platform/SpriteCache.h"

#include <spdlog/spdlog.h>

namespace engine {

SpriteCache::SpriteCache(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {}

SpritePtr SpriteCache::Get(std::string_view name, float pixelsPerUnit, glm::vec2 pivot) {
  Key key{std::string(name), pixelsPerUnit, pivot.x, pivot.y};
  if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;

  SpritePtr sprite;
  bool found = false;
  // Earlier folders win, and within a folder .svg wins over .png.
  for (const std::filesystem::path& folder : folders_) {
    for (const char* extension : {".svg", ".png"}) {
      const std::filesystem::path file = folder / (std::string(name) + extension);
      std::error_code ec;
      if (std::filesystem::is_regular_file(file, ec)) {
        sprite = Sprite::FromFile(file, pixelsPerUnit, pivot);
        // Kept apart from sprite because a file that exists but cannot be loaded also ends the
        // search; later folders are not tried.
        found = true;
        break;
      }
    }
    if (found) break;
  }
  if (!sprite) {
    std::string searched;
    for (const std::filesystem::path& folder : folders_) searched += (searched.empty() ? "'" : ", '") + folder.string() + "'";
    spdlog::warn("SpriteCache::Get: no sprite '{}' (.svg or .png) in {}; add the file or fix the name", name,
                 searched.empty() ? std::string("no folder") : searched);
  }
  // A miss is remembered too, so a missing file costs one log line, not one per frame.
  return sprites_.emplace(std::move(key), std::move(sprite)).first->second;
}

}  // namespace engine
