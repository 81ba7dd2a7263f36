#pragma once
// A sprite: an image (SVG text or an encoded raster image such as PNG) with its natural
// size, pixels per world unit and pivot. Sprites are immutable and shared; they hold no
// GPU resource, so they can be made and measured headless. The render module turns them
// into textures when drawing (SVGs at the size they cover on screen).

#include <filesystem>
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace engine {

enum class SpriteFormat { Svg, Raster };

class Sprite {
 public:
  static constexpr float kDefaultPixelsPerUnit = 100.0f;
  static constexpr glm::vec2 kCenter{0.5f, 0.5f};

  // Reads an .svg file or a raster image SDL_image can decode (.png). Null with a log
  // line when the file is missing or unreadable.
  static std::shared_ptr<const Sprite> FromFile(const std::filesystem::path& file,
                                                float pixelsPerUnit = kDefaultPixelsPerUnit,
                                                glm::vec2 pivot = kCenter);
  // A sprite from SVG text made in code; `name` is only for log lines. Null with a log
  // line when the text has no <svg> root with a size.
  static std::shared_ptr<const Sprite> FromSvg(std::string svg, std::string name,
                                               float pixelsPerUnit = kDefaultPixelsPerUnit,
                                               glm::vec2 pivot = kCenter);

  const std::string& name() const { return name_; }
  SpriteFormat format() const { return format_; }
  // SVG text, or the encoded bytes of a raster image.
  const std::string& data() const { return data_; }
  // Natural size in image pixels (the SVG's own width and height).
  glm::vec2 pixelSize() const { return pixelSize_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // The point the sprite is placed by, in 0..1 of its size from the bottom-left corner.
  glm::vec2 pivot() const { return pivot_; }
  // Size in world units.
  glm::vec2 size() const { return pixelSize_ / pixelsPerUnit_; }

 private:
  Sprite(std::string name, SpriteFormat format, std::string data, glm::vec2 pixelSize,
         float pixelsPerUnit, glm::vec2 pivot);

  std::string name_;
  SpriteFormat format_;
  std::string data_;
  glm::vec2 pixelSize_;
  float pixelsPerUnit_;
  glm::vec2 pivot_;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
