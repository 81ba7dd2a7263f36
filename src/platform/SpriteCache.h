#pragma once
// Named sprites from the sprite folder (assets/sprites), each loaded once and shared.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/Sprite.h"

namespace engine {

class SpriteCache {
 public:
  explicit SpriteCache(std::filesystem::path folder);

  // The sprite NAME.svg, else NAME.png, in the folder (NAME may contain sub-folders).
  // Loaded on the first call for each name, pixels per unit and pivot; later calls share
  // it. Null when neither file exists, logged once per name.
  SpritePtr Get(std::string_view name, float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit,
                glm::vec2 pivot = Sprite::kCenter);

  const std::filesystem::path& folder() const { return folder_; }

 private:
  using Key = std::tuple<std::string, float, float, float>;
  std::filesystem::path folder_;
  std::map<Key, SpritePtr> sprites_;
};

}  // namespace engine
