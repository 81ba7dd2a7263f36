/*
 * Builds immutable sprites from SVG text or image files, measuring each one without making a
 * texture. FromFile reads the bytes, then hands .svg files to FromSvg and decodes others once for
 * their size. Both return null after a log line on failure, and the sprite keeps the encoded data
 * for later drawing.
 */
#include "platform/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <optional>

#include "platform/RegularFile.h"
#include "platform/Svg.h"

namespace engine {
namespace {

// The test also turns away NaN, which compares false. Sprite::size() divides by the result, so it
// must never be zero.
float CheckedPixelsPerUnit(float ppu, const std::string& name) {
  if (ppu > 0.0f) return ppu;
  spdlog::warn("Sprite: '{}' has pixels per unit {}; using {} (pass a positive value)", name, ppu,
               Sprite::kDefaultPixelsPerUnit);
  return Sprite::kDefaultPixelsPerUnit;
}

}  // namespace

// The scale check reads name_, not name, which has been moved from by then; this relies on name_
// being declared before pixelsPerUnit_.
Sprite::Sprite(std::string name, SpriteFormat format, std::string data, glm::vec2 pixelSize,
               float pixelsPerUnit, glm::vec2 pivot)
    : name_(std::move(name)),
      format_(format),
      data_(std::move(data)),
      pixelSize_(pixelSize),
      pixelsPerUnit_(CheckedPixelsPerUnit(pixelsPerUnit, name_)),
      pivot_(pivot) {}

SpritePtr Sprite::FromSvg(std::string svg, std::string name, float pixelsPerUnit, glm::vec2 pivot) {
  const auto size = SvgDocumentSize(svg);
  if (!size) {
    spdlog::warn("Sprite::FromSvg: '{}' has no <svg> root with a width and height or viewBox; add one", name);
    return nullptr;
  }
  // The constructor is private, which rules out std::make_shared.
  return SpritePtr(new Sprite(std::move(name), SpriteFormat::Svg, std::move(svg), *size, pixelsPerUnit, pivot));
}

SpritePtr Sprite::FromFile(const std::filesystem::path& file, float pixelsPerUnit, glm::vec2 pivot) {
  // The game's largest drawing is a few hundred kilobytes.
  constexpr std::size_t kMaxSpriteBytes = 16u << 20;
  std::string error;
  std::optional<std::string> read = ReadRegularFile(file, kMaxSpriteBytes, error);
  if (!read) {
    spdlog::warn("Sprite::FromFile: cannot read {}; check the path", error);
    return nullptr;
  }
  std::string data = std::move(*read);
  if (file.extension() == ".svg") return FromSvg(std::move(data), file.stem().string(), pixelsPerUnit, pivot);

  // Decoding once is the portable way to learn a raster image's size; the pixels are
  // decoded again only when a texture is made.
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  // The 1 makes SDL_image close the stream, whether or not decoding succeeds.
  SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!surface) {
    spdlog::warn("Sprite::FromFile: '{}' is not an image SDL_image can read ({})", file.string(), IMG_GetError());
    return nullptr;
  }
  const glm::vec2 size(surface->w, surface->h);
  SDL_FreeSurface(surface);
  return SpritePtr(new Sprite(file.stem().string(), SpriteFormat::Raster, std::move(data), size, pixelsPerUnit, pivot));
}

}  // namespace engine
