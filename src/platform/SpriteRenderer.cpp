/*
 * Turns a sprite and its object's transform into a textured quad for SDL. ScreenQuad places the
 * corners and RasterSizeOf measures them for the pixel size an SVG needs. Drawn runs both for
 * WantTextures and Draw, so with an unchanged renderer and context the two ask the texture cache
 * for the same image. WantTextures only notes that image; it has to run earlier in the frame than
 * Draw for the image to be made together with others.
 */
#include "platform/SpriteRenderer.h"

#include <spdlog/spdlog.h>

#include <SDL.h>

#include <algorithm>
#include <array>

#include "platform/RenderSystem.h"
#include "platform/SdlColor.h"
#include "platform/Svg.h"
#include "platform/TextureCache.h"

namespace engine {
namespace {

// The corners of a renderer's quad on screen, counter-clockwise from the bottom-left
// in its own space; the top edge sits at `fill` of the height.
std::array<glm::vec2, 4> ScreenQuad(const SpriteRenderer& r, const glm::mat4& worldToScreen, float fill) {
  const glm::mat4 m = worldToScreen * r.transform().localToWorldMatrix();
  const glm::vec2 size = r.size();
  // The pivot is a fraction of the size and lands on the object's origin: pivot (0.5, 0.5) with
  // size 2x1 gives low (-1, -0.5), so the corners run from there to (1, 0.5). The sprite is
  // dereferenced here, so callers check it for null first.
  const glm::vec2 low = -r.sprite()->pivot() * size;
  auto at = [&](float u, float v) {
    return glm::vec2(m * glm::vec4(low.x + u * size.x, low.y + v * size.y, 0.0f, 1.0f));
  };
  return {at(0, 0), at(1, 0), at(1, fill), at(0, fill)};
}

glm::ivec2 RasterSizeOf(const SpriteRenderer& r, const std::array<glm::vec2, 4>& fullQuad, int maxTexture) {
  if (r.sprite()->format() != SpriteFormat::Svg) return {0, 0};
  // Edge lengths, unlike a bounding box, do not change when the sprite turns. The quad has to be
  // the full one: a partly filled quad has a shorter left edge, and the size would then depend on
  // the fill.
  const glm::vec2 onScreen(glm::length(fullQuad[1] - fullQuad[0]), glm::length(fullQuad[3] - fullQuad[0]));
  return SvgRasterSize(r.sprite()->pixelSize(), onScreen, maxTexture);
}

}  // namespace

Renderer::Renderer() {
  if (RenderSystem* render = RenderSystem::Find()) render->Register(*this);
}

glm::vec2 SpriteRenderer::size() const {
  if (customSize_) return size_;
  return sprite_ ? sprite_->size() : glm::vec2(0.0f);
}

std::array<glm::vec2, 4> SpriteRenderer::WorldCorners() const {
  if (sprite_) return ScreenQuad(*this, glm::mat4(1.0f), 1.0f);
  const glm::vec2 at(transform().position());
  return {at, at, at, at};
}

void SpriteRenderer::SetSize(glm::vec2 size) {
  // Zero passes this check and is kept as a set size; Drawn then skips the sprite.
  if (size.x < 0.0f || size.y < 0.0f) {
    spdlog::warn("SpriteRenderer::SetSize: {}x{} refused; flip with flipX/flipY instead of a negative size", size.x,
                 size.y);
    return;
  }
  size_ = size;
  // A flag of its own lets a set size of 0x0 differ from no size set.
  customSize_ = true;
}

void SpriteRenderer::SetFloat(std::string_view name, float value) {
  if (name.empty()) {
    spdlog::warn("SpriteRenderer::SetFloat: empty property name; pass a name such as \"_FillAmount\"");
    return;
  }
  // Overwriting an existing entry keeps names unique, which lets GetFloat and HasFloat stop at the
  // first match.
  for (auto& [key, v] : floats_)
    if (key == name) {
      v = value;
      return;
    }
  floats_.emplace_back(std::string(name), value);
}

float SpriteRenderer::GetFloat(std::string_view name, float fallback) const {
  for (const auto& [key, v] : floats_)
    if (key == name) return v;
  return fallback;
}

bool SpriteRenderer::HasFloat(std::string_view name) const {
  for (const auto& [key, v] : floats_)
    if (key == name) return true;
  return false;
}

glm::ivec2 SpriteRenderer::RasterSize(const glm::mat4& worldToScreen, int maxTextureSize) const {
  if (!sprite_) return {0, 0};
  return RasterSizeOf(*this, ScreenQuad(*this, worldToScreen, 1.0f), maxTextureSize);
}

bool SpriteRenderer::Drawn(const DrawContext& context, std::array<glm::vec2, 4>& fullQuad, glm::ivec2& raster) const {
  const glm::vec2 drawn = size();
  if (!sprite_ || drawn.x <= 0.0f || drawn.y <= 0.0f || color.a <= 0.0f) return false;
  if (GetFloat(kFillAmount, 1.0f) <= 0.0f) return false;
  fullQuad = ScreenQuad(*this, context.worldToScreen, 1.0f);
  raster = RasterSizeOf(*this, fullQuad, context.maxTextureSize);
  // Other formats get a raster size of zero from RasterSizeOf, so zero means nothing to draw for
  // an SVG alone.
  return sprite_->format() != SpriteFormat::Svg || raster.x > 0;
}

void SpriteRenderer::WantTextures(const DrawContext& context) {
  std::array<glm::vec2, 4> full;
  glm::ivec2 raster;
  if (Drawn(context, full, raster)) context.textures.Want(sprite_, raster);
}

void SpriteRenderer::Draw(const DrawContext& context) {
  const SpriteRenderer& r = *this;
  const glm::mat4& worldToScreen = context.worldToScreen;
  std::array<glm::vec2, 4> full;
  glm::ivec2 raster;
  if (!Drawn(context, full, raster)) return;
  const float fill = std::clamp(r.GetFloat(SpriteRenderer::kFillAmount, 1.0f), 0.0f, 1.0f);
  SDL_Texture* texture = context.textures.Get(sprite_, raster);
  // Null also covers an image the cache put off to a later frame, so the sprite may appear on a
  // later Draw.
  if (!texture) return;

  // The texture is made for the whole sprite whatever the fill, so a changing fill moves only the
  // corners and texture coordinates and needs no new image.
  const auto quad = fill < 1.0f ? ScreenQuad(r, worldToScreen, fill) : full;
  // Texture rows run top-down, the quad's v bottom-up.
  const float uLeft = r.flipX ? 1.0f : 0.0f, uRight = 1.0f - uLeft;
  const float vBottom = r.flipY ? 0.0f : 1.0f;
  // With fill 0.25 the rows run from 1 at the bottom edge to 0.75 at the top edge, the lowest
  // quarter of the image. With flipY they run from 0 to 0.25: the image's top quarter, upside
  // down, still at the bottom of the quad.
  const float vTop = r.flipY ? fill : 1.0f - fill;
  const SDL_Color c = ToSdl(r.color);
  const SDL_Vertex v[4] = {{{quad[0].x, quad[0].y}, c, {uLeft, vBottom}},
                           {{quad[1].x, quad[1].y}, c, {uRight, vBottom}},
                           {{quad[2].x, quad[2].y}, c, {uRight, vTop}},
                           {{quad[3].x, quad[3].y}, c, {uLeft, vTop}}};
  // Two triangles sharing the diagonal from corner 0 to corner 2.
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(&context.sdl, texture, v, 4, indices, 6);
}

}  // namespace engine
