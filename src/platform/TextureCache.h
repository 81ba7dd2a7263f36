#pragma once
// Textures made from sprites for one SDL renderer. SVG sprites are rasterised at the
// size they cover on screen, in steps, and kept while in use; raster images are uploaded
// once. Sprites of the same content (format and data) share their textures, and a texture
// outlives its sprites until it goes unused: a scene built again, or boards cut from one
// outline, rasterise each image once. Owned by the render module; every texture dies with it.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Sprite.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// The pixel size to rasterise an SVG of `natural` size at when it covers `onScreen`
// pixels: its aspect kept, scaled to the next step of 2^(1/4) at or above what the
// screen needs (so a small scale change reuses the texture), and clamped to maxTexture.
// At least 1x1; zero when onScreen is empty.
glm::ivec2 SvgRasterSize(glm::vec2 natural, glm::vec2 onScreen, int maxTexture);

class TextureCache {
 public:
  // Textures are kept this many frames after their last use.
  static constexpr std::uint64_t kIdleFrames = 300;

  // With one processor (a single-threaded build in a browser) a frame makes new images
  // for at most this long; the rest wait for the next frames and are not drawn until then.
  static constexpr double kSingleThreadFrameMs = 8.0;

  // `workers`: the threads MakeWanted may rasterise on, this one included.
  explicit TextureCache(SDL_Renderer* renderer, unsigned workers = std::max(1u, std::thread::hardware_concurrency()))
      : renderer_(renderer), workers_(workers) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // A texture for drawing `sprite` at `rasterSize` pixels (from SvgRasterSize; raster
  // images ignore it). A texture already made, for this sprite or one of the same
  // content, for up to twice that size is reused. Null when the texture cannot be made
  // (logged once per content until it goes unused). The texture stays valid until
  // EndFrame drops it or Clear.
  SDL_Texture* Get(const SpritePtr& sprite, glm::ivec2 rasterSize);
  // Notes that Get(sprite, rasterSize) is coming this frame. MakeWanted then makes every
  // texture noted that Get would not find, rasterising the images on worker threads side
  // by side, and uploads them here; Get finds them. Both on the renderer's thread. With a
  // single worker it makes them for kSingleThreadFrameMs at most (one at least) and Get
  // gives null this frame for those left, rather than stall the frame.
  void Want(const SpritePtr& sprite, glm::ivec2 rasterSize);
  void MakeWanted();
  // Drops the textures unused for kIdleFrames, whether or not their sprites live; once a frame.
  void EndFrame();
  // Drops every texture (the renderer lost them).
  void Clear();
  std::size_t textureCount() const;

 private:
  struct Texture {
    glm::ivec2 size;  // as asked for: the rasteriser may round a side down by a pixel
    SDL_Texture* texture;
    std::uint64_t lastUsed;
  };
  // What a texture is made from; views into the data of the content's first sprite.
  using ContentKey = std::pair<SpriteFormat, std::string_view>;
  struct ContentHash {
    std::size_t operator()(const ContentKey& key) const;
  };
  struct ContentTextures {
    SpritePtr sprite;  // the first sprite of this content, kept for its data (the key)
    std::vector<Texture> textures;
    std::uint64_t lastUsed;
    bool failed = false;
    std::uint64_t deferredIn = UINT64_MAX;  // the frame whose MakeWanted left it for later
  };
  // The content of a sprite seen before: found by address, without hashing its data.
  struct SpriteLink {
    std::weak_ptr<const Sprite> sprite;
    ContentTextures* content;
  };
  // An image to make: the sprite, the size Get makes it at, and once made, its pixels or
  // why there are none.
  struct Image {
    SpritePtr sprite;
    glm::ivec2 size;
    ContentTextures* content;
    SDL_Surface* surface = nullptr;
    std::string error;
  };
  ContentTextures& ContentOf(const SpritePtr& sprite);
  // A texture made for `sprite` that serves `rasterSize`, or null.
  static Texture* Fitting(ContentTextures& content, const Sprite& sprite, glm::ivec2 rasterSize);
  static Image ToMake(const SpritePtr& sprite, glm::ivec2 rasterSize, ContentTextures& content);
  // Fills in the pixels of `image`; touches nothing of the cache, so any thread may call it.
  static void Rasterize(Image& image);
  // Turns the pixels of `image` (freed here) into a texture of its content; null, logged
  // and the content marked failed when there are none or the upload fails.
  Texture* Upload(Image& image);

  // One worker: makes images in order until the frame's time is spent.
  void MakeWithinFrame(std::vector<Image>& images);

  SDL_Renderer* renderer_;
  unsigned workers_;
  std::uint64_t frame_ = 0;
  std::unordered_map<ContentKey, ContentTextures, ContentHash> contents_;
  std::unordered_map<const Sprite*, SpriteLink> links_;
  std::vector<Image> wanted_;
};

}  // namespace engine
