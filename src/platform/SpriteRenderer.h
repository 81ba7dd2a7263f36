#pragma once
// Draws a sprite on the object's transform: tinted by `color`, optionally mirrored,
// placed in draw order by sorting layer, order in layer and depth (see RenderSystem).

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Color.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"

namespace engine {

class SpriteRenderer final : public Renderer {
 public:
  // Vertical fill from the bottom edge, 0..1 (1 when unset).
  static constexpr std::string_view kFillAmount = "_FillAmount";

  explicit SpriteRenderer(SpritePtr sprite = nullptr) : sprite_(std::move(sprite)) {}

  const SpritePtr& sprite() const { return sprite_; }
  // Null draws nothing.
  void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }

  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

  // Drawn size in local units: the size set, else the sprite's own size, else zero.
  glm::vec2 size() const;
  // Stretches the sprite to `size` local units; a negative side is refused (logged).
  void SetSize(glm::vec2 size);
  // Goes back to the sprite's own size.
  void ResetSize() { customSize_ = false; }
  // The drawn quad's corners in world space, counter-clockwise from the bottom-left (all at
  // the object's position without a sprite).
  std::array<glm::vec2, 4> WorldCorners() const;

  // Float material properties by name; the renderer reads kFillAmount.
  void SetFloat(std::string_view name, float value);
  // The value set for `name`, or `fallback`.
  float GetFloat(std::string_view name, float fallback = 0.0f) const;
  bool HasFloat(std::string_view name) const;

  // The pixel size the sprite is rasterised at when drawn through `worldToScreen` (zero
  // when it covers no pixel or is not an SVG).
  glm::ivec2 RasterSize(const glm::mat4& worldToScreen, int maxTextureSize) const;
  void Draw(const DrawContext& context) override;
  void WantTextures(const DrawContext& context) override;

 private:
  // Whether Draw draws anything and, when it does, its quad on screen and raster size.
  bool Drawn(const DrawContext& context, std::array<glm::vec2, 4>& fullQuad, glm::ivec2& raster) const;

  SpritePtr sprite_;
  bool customSize_ = false;
  glm::vec2 size_{0.0f};
  std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace engine
