/*
 * Keeps the textures made from sprites and drops them once they go unused or their sprite dies.
 * SvgRasterSize rounds sizes up in coarse steps, so a smooth zoom asks for few distinct rasters.
 * Get reuses the smallest texture that fits or makes one, stamping it with the current frame;
 * EndFrame advances that frame count and compares the stamps. Entries are keyed by sprite address
 * and hold a weak reference, so the cache does not keep sprites alive.
 */
#include "platform/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "platform/Svg.h"

namespace engine {
namespace {

constexpr float kStepsPerOctave = 4.0f;
constexpr int kMaxReuseFactor = 2;

}  // namespace

glm::ivec2 SvgRasterSize(glm::vec2 natural, glm::vec2 onScreen, int maxTexture) {
  if (natural.x <= 0 || natural.y <= 0 || onScreen.x <= 0 || onScreen.y <= 0) return {0, 0};
  // The larger ratio covers both sides: 100x100 shown at 150x50 needs 1.5. With four steps per
  // doubling that rounds up to 2^0.75, about 1.68, giving 169x169.
  const float needed = std::max(onScreen.x / natural.x, onScreen.y / natural.y);
  // The small subtraction stops rounding error from pushing a scale already on a step, such as 2,
  // up to the next one.
  float scale = std::exp2(std::ceil(std::log2(needed) * kStepsPerOctave - 1e-4f) / kStepsPerOctave);
  const float largest = std::max(natural.x, natural.y) * scale;
  if (maxTexture > 0 && largest > maxTexture) scale *= maxTexture / largest;
  return {std::max(1, static_cast<int>(std::ceil(natural.x * scale - 1e-3f))),
          std::max(1, static_cast<int>(std::ceil(natural.y * scale - 1e-3f)))};
}

TextureCache::~TextureCache() { Clear(); }

SDL_Texture* TextureCache::Get(const SpritePtr& sprite, glm::ivec2 rasterSize) {
  if (!sprite || !renderer_) return nullptr;
  SpriteTextures& entry = entries_[sprite.get()];
  // A newly inserted entry has an empty weak reference, which also counts as expired, so first use
  // and address reuse are both set up here.
  if (entry.sprite.expired()) {
    // A new sprite at the address of a dead one: nothing made before is its.
    for (auto& t : entry.textures) SDL_DestroyTexture(t.texture);
    entry = SpriteTextures{sprite, {}, false};
  }
  if (entry.failed) return nullptr;

  const bool svg = sprite->format() == SpriteFormat::Svg;
  Texture* best = nullptr;
  for (auto& t : entry.textures) {
    // Width alone is compared because rasters of one sprite share its proportions. A request for
    // 100 accepts widths from 100 to 200; a raster image has one size and always fits.
    const bool fits = !svg || (t.size.x >= rasterSize.x && t.size.x <= rasterSize.x * kMaxReuseFactor);
    if (fits && (!best || t.size.x < best->size.x)) best = &t;
  }
  if (!best) {
    const glm::ivec2 size = svg ? rasterSize : glm::ivec2(sprite->pixelSize());
    SDL_Texture* texture = Make(*sprite, size);
    if (!texture) {
      // EndFrame keeps a failed entry while its sprite lives, so the failure is not retried and
      // logged on every draw.
      entry.failed = true;
      return nullptr;
    }
    entry.textures.push_back({size, texture, frame_});
    // Taken after the push, which may move the vector's elements.
    best = &entry.textures.back();
  }
  best->lastUsed = frame_;
  return best->texture;
}

SDL_Texture* TextureCache::Make(const Sprite& sprite, glm::ivec2 rasterSize) {
  SDL_Surface* surface = nullptr;
  if (sprite.format() == SpriteFormat::Svg) {
    surface = RasterizeSvg(sprite.data(), rasterSize, sprite.name());
  } else {
    SDL_RWops* rw = SDL_RWFromConstMem(sprite.data().data(), static_cast<int>(sprite.data().size()));
    surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) spdlog::warn("TextureCache: '{}' could not be decoded ({})", sprite.name(), IMG_GetError());
  }
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  // The texture has its own copy of the pixels, so the surface is freed whether or not creation
  // worked.
  SDL_FreeSurface(surface);
  if (!texture) {
    spdlog::warn("TextureCache: no texture for '{}' at {}x{} ({})", sprite.name(), rasterSize.x, rasterSize.y,
                 SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

void TextureCache::EndFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    SpriteTextures& e = it->second;
    const bool dead = e.sprite.expired();
    std::erase_if(e.textures, [&](const Texture& t) {
      // frame_ has already advanced, so a texture used in the frame just ended has an age of 1.
      const bool drop = dead || frame_ - t.lastUsed > kIdleFrames;
      if (drop) SDL_DestroyTexture(t.texture);
      return drop;
    });
    it = (dead || (e.textures.empty() && !e.failed)) ? entries_.erase(it) : std::next(it);
  }
}

// Must run while the SDL renderer still exists, since destroying a renderer frees its textures
// too. Failure marks go as well, so a later Get tries those sprites again.
void TextureCache::Clear() {
  for (auto& [key, e] : entries_)
    for (auto& t : e.textures) SDL_DestroyTexture(t.texture);
  entries_.clear();
}

std::size_t TextureCache::textureCount() const {
  std::size_t n = 0;
  for (auto& [key, e] : entries_) n += e.textures.size();
  return n;
}

}  // namespace engine
