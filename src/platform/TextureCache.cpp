/*
 * Makes textures from sprites and keeps them by content. A frame calls Want for what it will draw,
 * then MakeWanted, then Get while drawing, and last EndFrame, which advances the frame count and
 * drops what sat idle. The entries in contents_ hold the textures; links_ and wanted_ point into
 * them, so an entry must not be erased while either still refers to it. Pixels may be made on
 * several threads, but uploads and changes to the maps stay on the calling thread.
 */
#include "platform/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <utility>

#include "platform/Svg.h"

namespace engine {
namespace {

constexpr float kStepsPerOctave = 4.0f;
constexpr int kMaxReuseFactor = 2;

// Whether a texture made at `made` pixels serves a draw at `asked`: an SVG's when it is
// not smaller, nor more than kMaxReuseFactor larger; a raster image's always.
bool Serves(glm::ivec2 made, glm::ivec2 asked, SpriteFormat format) {
  // Comparing widths is enough, as sizes for one SVG share its aspect. A texture 200 wide serves
  // draws asking for 100 to 200.
  return format != SpriteFormat::Svg || (made.x >= asked.x && made.x <= asked.x * kMaxReuseFactor);
}

}  // namespace

glm::ivec2 SvgRasterSize(glm::vec2 natural, glm::vec2 onScreen, int maxTexture) {
  if (natural.x <= 0 || natural.y <= 0 || onScreen.x <= 0 || onScreen.y <= 0) return {0, 0};
  // The larger ratio, so that the image is fine enough along both sides.
  const float needed = std::max(onScreen.x / natural.x, onScreen.y / natural.y);
  // Natural 100x50 covering 150x60 needs 1.5; log2 of that times 4 is about 2.34, rounded up to 3,
  // so the scale is 2^(3/4), about 1.68, and the result 169x85. The small subtraction keeps a
  // scale already on a step from being pushed to the next by rounding error.
  float scale = std::exp2(std::ceil(std::log2(needed) * kStepsPerOctave - 1e-4f) / kStepsPerOctave);
  const float largest = std::max(natural.x, natural.y) * scale;
  // In that example a limit of 128 brings the scale down to 1.28 and the result to 128x64. The
  // subtraction below keeps rounding error from making it 129.
  if (maxTexture > 0 && largest > maxTexture) scale *= maxTexture / largest;
  return {std::max(1, static_cast<int>(std::ceil(natural.x * scale - 1e-3f))),
          std::max(1, static_cast<int>(std::ceil(natural.y * scale - 1e-3f)))};
}

TextureCache::~TextureCache() { Clear(); }

std::size_t TextureCache::ContentHash::operator()(const ContentKey& key) const {
  return std::hash<std::string_view>{}(key.second) ^ static_cast<std::size_t>(key.first);
}

TextureCache::ContentTextures& TextureCache::ContentOf(const SpritePtr& sprite) {
  // A sprite not seen before gets an empty link here, filled in below.
  SpriteLink& link = links_[sprite.get()];
  // A new sprite at the address of a dead one is looked up afresh.
  if (link.content && !link.sprite.expired()) return *link.content;
  const ContentKey key{sprite->format(), sprite->data()};
  auto found = contents_.find(key);
  // The key views the sprite's data, so the entry holds the sprite to keep that view valid.
  // Entries of an unordered_map stay in place when it grows, so pointers to them last until they
  // are erased.
  if (found == contents_.end()) found = contents_.emplace(key, ContentTextures{sprite, {}, frame_}).first;
  link = {sprite, &found->second};
  return found->second;
}

TextureCache::Texture* TextureCache::Fitting(ContentTextures& content, const Sprite& sprite, glm::ivec2 rasterSize) {
  Texture* best = nullptr;
  for (auto& t : content.textures)
    if (Serves(t.size, rasterSize, sprite.format()) && (!best || t.size.x < best->size.x)) best = &t;
  return best;
}

TextureCache::Image TextureCache::ToMake(const SpritePtr& sprite, glm::ivec2 rasterSize, ContentTextures& content) {
  return {sprite, sprite->format() == SpriteFormat::Svg ? rasterSize : glm::ivec2(sprite->pixelSize()), &content};
}

SDL_Texture* TextureCache::Get(const SpritePtr& sprite, glm::ivec2 rasterSize) {
  if (!sprite || !renderer_) return nullptr;
  ContentTextures& entry = ContentOf(sprite);
  entry.lastUsed = frame_;
  // A failure counts for the whole content at every size, and is not retried until EndFrame or
  // Clear drops the entry.
  if (entry.failed) return nullptr;
  Texture* best = Fitting(entry, *sprite, rasterSize);
  // Making the image now would spend the time MakeWithinFrame just saved. A texture of another
  // size that fits has already been found above and is still used.
  if (!best && entry.deferredIn == frame_) return nullptr;
  if (!best) {
    // An image that nobody noted with Want is made on the spot, on this thread.
    Image image = ToMake(sprite, rasterSize, entry);
    Rasterize(image);
    if (!(best = Upload(image))) return nullptr;
  }
  best->lastUsed = frame_;
  return best->texture;
}

void TextureCache::Want(const SpritePtr& sprite, glm::ivec2 rasterSize) {
  if (!sprite || !renderer_) return;
  ContentTextures& entry = ContentOf(sprite);
  if (entry.failed || Fitting(entry, *sprite, rasterSize)) return;
  // As Get would: one image made serves later asks that it fits.
  const bool noted = std::any_of(wanted_.begin(), wanted_.end(), [&](const Image& w) {
    // Order matters: an image noted at 200 wide covers a later ask for 150, while 150 noted first
    // does not cover 200, and both are made.
    return w.content == &entry && Serves(w.size, rasterSize, sprite->format());
  });
  if (!noted) wanted_.push_back(ToMake(sprite, rasterSize, entry));
}

void TextureCache::MakeWanted() {
  // The list starts empty for the next frame; images put off are not kept, so they have to be
  // wanted again.
  std::vector<Image> images = std::exchange(wanted_, {});
  if (workers_ <= 1) return MakeWithinFrame(images);
  // Each thread takes the next image not yet taken; this one works too, so a frame that
  // wants one image starts no thread.
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    // The atomic increment hands each index to one thread, and the vector keeps its size
    // meanwhile, so threads write to separate images.
    for (std::size_t i = next++; i < images.size(); i = next++) Rasterize(images[i]);
  };
  // Three images with eight workers use three threads: two helpers and this one.
  const std::size_t threads = std::min<std::size_t>(images.size(), workers_);
  std::vector<std::thread> helpers;
  for (std::size_t k = 1; k < threads; ++k) helpers.emplace_back(work);
  work();
  // All helpers have to finish before the uploads, which read the surfaces they fill in and use
  // the renderer.
  for (std::thread& helper : helpers) helper.join();
  for (Image& image : images) Upload(image);
}

void TextureCache::MakeWithinFrame(std::vector<Image>& images) {
  const Uint64 start = SDL_GetPerformanceCounter();
  const double ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
  for (std::size_t i = 0; i < images.size(); ++i) {
    // The first image skips the check, so even a slow one gets made and each frame makes progress.
    // Time is checked between images, so the last one started may run past the limit.
    if (i > 0 && static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerMs >= kSingleThreadFrameMs) {
      for (std::size_t k = i; k < images.size(); ++k) images[k].content->deferredIn = frame_;
      return;
    }
    Rasterize(images[i]);
    Upload(images[i]);
  }
}

void TextureCache::Rasterize(Image& image) {
  const Sprite& sprite = *image.sprite;
  if (sprite.format() == SpriteFormat::Svg) {
    image.surface = RasterizeSvg(sprite.data(), image.size, image.error);
    return;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(sprite.data().data(), static_cast<int>(sprite.data().size()));
  // The 1 has SDL_image close the stream, on failure too.
  image.surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!image.surface) image.error = fmt::format("could not be decoded ({})", IMG_GetError());
}

TextureCache::Texture* TextureCache::Upload(Image& image) {
  SDL_Texture* texture = image.surface ? SDL_CreateTextureFromSurface(renderer_, image.surface) : nullptr;
  if (image.surface && !texture) image.error = fmt::format("no texture ({})", SDL_GetError());
  // The pixels are freed whether or not the upload worked; SDL_FreeSurface ignores null.
  SDL_FreeSurface(image.surface);
  image.surface = nullptr;
  if (!texture) {
    spdlog::warn("TextureCache: '{}' at {}x{}: {}", image.sprite->name(), image.size.x, image.size.y, image.error);
    image.content->failed = true;
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  image.content->textures.push_back({image.size, texture, frame_});
  // Points into the vector, so it holds only until the next texture is added or removed; Get uses
  // it at once.
  return &image.content->textures.back();
}

void TextureCache::EndFrame() {
  ++frame_;
  // Something last used in frame 10 goes when the count reaches 311, the first difference above
  // 300.
  const auto idle = [this](std::uint64_t lastUsed) { return frame_ - lastUsed > kIdleFrames; };
  // Links go before contents because this test reads the entry they point to. It uses the same
  // idle test as the erase below, so no link outlives its entry.
  std::erase_if(links_, [&](const auto& link) {
    return link.second.sprite.expired() || idle(link.second.content->lastUsed);
  });
  for (auto it = contents_.begin(); it != contents_.end();) {
    // Sizes age separately: while a sprite grows on screen, the sizes it has left behind are
    // dropped though its entry stays.
    std::erase_if(it->second.textures, [&](const Texture& t) {
      const bool drop = idle(t.lastUsed);
      if (drop) SDL_DestroyTexture(t.texture);
      return drop;
    });
    it = idle(it->second.lastUsed) ? contents_.erase(it) : std::next(it);
  }
}

void TextureCache::Clear() {
  // The entries hold plain pointers, so the textures have to be destroyed before the map is
  // emptied. Marks of failure go with the entries, so those images are tried again.
  for (auto& [key, content] : contents_)
    for (auto& t : content.textures) SDL_DestroyTexture(t.texture);
  contents_.clear();
  links_.clear();
  wanted_.clear();
}

std::size_t TextureCache::textureCount() const {
  std::size_t n = 0;
  for (auto& [key, content] : contents_) n += content.textures.size();
  return n;
}

}  // namespace engine
