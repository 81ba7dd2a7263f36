#pragma once
// Named sprites from the sprite folders (sprites/ of each asset folder), each loaded once and
// shared. A sprite is taken from the first folder that holds it, so an edited folder of a
// few sprites put first leaves the others to the next.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/Sprite.h"

namespace engine {

class SpriteCache {
 public:
  explicit SpriteCache(std::vector<std::filesystem::path> folders);

  // The sprite NAME.svg, else NAME.png, in the first folder holding either (NAME may
  // contain sub-folders).
  // Loaded on the first call for each name, pixels per unit and pivot; later calls share
  // it. Null when neither file exists, logged once per name.
  SpritePtr Get(std::string_view name, float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit,
                glm::vec2 pivot = Sprite::kCenter);

  const std::vector<std::filesystem::path>& folders() const { return folders_; }

 private:
  using Key = std::tuple<std::string, float, float, float>;
  std::vector<std::filesystem::path> folders_;
  std::map<Key, SpritePtr> sprites_;
};

}  // namespace engine
