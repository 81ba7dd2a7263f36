// A frame that wants many new images: with worker threads all are made at once; with one
// (a single-threaded build in a browser) they are spread over the next frames, each frame
// making at least one, and those not made yet are not drawn rather than made late.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Sprite.h"
#include "platform/TextureCache.h"

namespace {

struct SoftwareTarget {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ~SoftwareTarget() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

std::vector<engine::SpritePtr> Circles(int count) {
  std::vector<engine::SpritePtr> sprites;
  for (int i = 0; i < count; ++i)
    sprites.push_back(engine::Sprite::FromSvg(
        "<svg xmlns='http://www.w3.org/2000/svg' width='256' height='256'><circle cx='128' cy='128' r='" +
            std::to_string(20 + i) + "' fill='#FFC93C'/></svg>",
        "circle " + std::to_string(i)));
  return sprites;
}

// Runs frames as the renderer does (Want, MakeWanted, Get, EndFrame) until every sprite
// is drawn; gives the frames taken and how many were drawn in the first.
std::pair<int, int> FramesUntilAllDrawn(unsigned workers, const std::vector<engine::SpritePtr>& sprites) {
  SoftwareTarget target;
  engine::TextureCache cache(target.renderer, workers);
  const glm::ivec2 size{256, 256};
  int firstDrawn = -1;
  for (int frame = 1; frame <= static_cast<int>(sprites.size()) + 1; ++frame) {
    for (const auto& s : sprites) cache.Want(s, size);
    cache.MakeWanted();
    int drawn = 0;
    for (const auto& s : sprites) drawn += cache.Get(s, size) != nullptr;
    cache.EndFrame();
    if (firstDrawn < 0) firstDrawn = drawn;
    if (drawn == static_cast<int>(sprites.size())) return {frame, firstDrawn};
  }
  return {-1, firstDrawn};
}

TEST(TextureCacheFrames, WorkersMakeEverythingAtOnceOneWorkerSpreadsItOverFrames) {
  const std::vector<engine::SpritePtr> sprites = Circles(24);
  struct Case {
    unsigned workers;
    bool atOnce;
  };
  for (const Case c : {Case{4, true}, Case{2, true}, Case{1, false}}) {
    SCOPED_TRACE("workers " + std::to_string(c.workers));
    const auto [frames, firstDrawn] = FramesUntilAllDrawn(c.workers, sprites);
    ASSERT_GT(frames, 0) << "some sprite was never drawn";
    EXPECT_GE(firstDrawn, 1);
    if (c.atOnce) EXPECT_EQ(frames, 1);
  }
}

}  // namespace
