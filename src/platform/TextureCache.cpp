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
  const float needed = std::max(onScreen.x / natural.x, onScreen.y / natural.y);
  float scale = std::exp2(std::ceil(std::log2(needed) * kStepsPerOctave - 1e-4f) / kStepsPerOctave);
  const float largest = std::max(natural.x, natural.y) * scale;
  if (maxTexture > 0 && largest > maxTexture) scale *= maxTexture / largest;
  return {std::max(1, static_cast<int>(std::ceil(natural.x * scale - 1e-3f))),
          std::max(1, static_cast<int>(std::ceil(natural.y * scale - 1e-3f)))};
}

TextureCache::~TextureCache() { Clear(); }

std::size_t TextureCache::ContentHash::operator()(const ContentKey& key) const {
  return std::hash<std::string_view>{}(key.second) ^ static_cast<std::size_t>(key.first);
}

TextureCache::ContentTextures& TextureCache::ContentOf(const SpritePtr& sprite) {
  SpriteLink& link = links_[sprite.get()];
  // A new sprite at the address of a dead one is looked up afresh.
  if (link.content && !link.sprite.expired()) return *link.content;
  const ContentKey key{sprite->format(), sprite->data()};
  auto found = contents_.find(key);
  if (found == contents_.end()) found = contents_.emplace(key, ContentTextures{sprite, {}, frame_}).first;
  link = {sprite, &found->second};
  return found->second;
}

SDL_Texture* TextureCache::Get(const SpritePtr& sprite, glm::ivec2 rasterSize) {
  if (!sprite || !renderer_) return nullptr;
  ContentTextures& entry = ContentOf(sprite);
  entry.lastUsed = frame_;
  if (entry.failed) return nullptr;

  const bool svg = sprite->format() == SpriteFormat::Svg;
  Texture* best = nullptr;
  for (auto& t : entry.textures) {
    const bool fits = !svg || (t.size.x >= rasterSize.x && t.size.x <= rasterSize.x * kMaxReuseFactor);
    if (fits && (!best || t.size.x < best->size.x)) best = &t;
  }
  if (!best) {
    const glm::ivec2 size = svg ? rasterSize : glm::ivec2(sprite->pixelSize());
    SDL_Texture* texture = Make(*sprite, size);
    if (!texture) {
      entry.failed = true;
      return nullptr;
    }
    entry.textures.push_back({size, texture, frame_});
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
  const auto idle = [this](std::uint64_t lastUsed) { return frame_ - lastUsed > kIdleFrames; };
  std::erase_if(links_, [&](const auto& link) {
    return link.second.sprite.expired() || idle(link.second.content->lastUsed);
  });
  for (auto it = contents_.begin(); it != contents_.end();) {
    std::erase_if(it->second.textures, [&](const Texture& t) {
      const bool drop = idle(t.lastUsed);
      if (drop) SDL_DestroyTexture(t.texture);
      return drop;
    });
    it = idle(it->second.lastUsed) ? contents_.erase(it) : std::next(it);
  }
}

void TextureCache::Clear() {
  for (auto& [key, content] : contents_)
    for (auto& t : content.textures) SDL_DestroyTexture(t.texture);
  contents_.clear();
  links_.clear();
}

std::size_t TextureCache::textureCount() const {
  std::size_t n = 0;
  for (auto& [key, content] : contents_) n += content.textures.size();
  return n;
}

}  // namespace engine
