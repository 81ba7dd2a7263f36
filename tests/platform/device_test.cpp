/*
 * Checks how a device's figures become a frame-rate tier, and where those figures come from. The
 * tier table walks the thresholds of PickFrameRateTier one figure at a time. The other tests query
 * the real machine and follow MaxTextureSize from its fallback of 8192 to the figure of a live
 * render module.
 */
#include "platform/Device.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/RenderSystem.h"

using engine::PickFrameRateTier;

namespace {

struct TierCase {
  const char* name;
  int processors, maxTexture, memoryMB;
  const char* tier;
  int frameRate;
};

class FrameRateTiers : public ::testing::TestWithParam<TierCase> {};

TEST_P(FrameRateTiers, FollowTheWeakestFigure) {
  const TierCase& c = GetParam();
  const engine::FrameRateTier t = PickFrameRateTier(c.processors, c.maxTexture, c.memoryMB);
  EXPECT_EQ(t.name, c.tier);
  EXPECT_EQ(t.targetFrameRate, c.frameRate);
  EXPECT_EQ(t.logText, std::string(" this is ") + c.tier + " systememory");
}

// The lowest tier among the three figures wins. Processors and memory reach a tier at the
// threshold itself (4 and 8, 2000 and 4000), while texture size must exceed it: 2048 is still Low
// and 4096 still Medium.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameRateTiers,
    ::testing::Values(
        TierCase{"StrongDevice", 8, 8192, 4000, "High", 150},
        TierCase{"MemoryJustUnderHigh", 8, 8192, 3999, "Medium", 120},
        TierCase{"ThreeProcessors", 3, 8192, 8000, "Low", 90},
        TierCase{"FourProcessors", 4, 8192, 8000, "Medium", 120},
        TierCase{"SevenProcessors", 7, 8192, 8000, "Medium", 120},
        TierCase{"Texture2048", 8, 2048, 8000, "Low", 90},
        TierCase{"Texture2049", 8, 2049, 8000, "Medium", 120},
        TierCase{"Texture4096", 8, 4096, 8000, "Medium", 120},
        TierCase{"Texture4097", 8, 4097, 8000, "High", 150},
        TierCase{"Memory1999", 8, 8192, 1999, "Low", 90},
        TierCase{"Memory2000", 8, 8192, 2000, "Medium", 120},
        TierCase{"LowWinsOverHigh", 16, 16384, 1000, "Low", 90},
        TierCase{"MediumWinsOverHigh", 16, 4096, 16000, "Medium", 120}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(DeviceFigures, ComeFromTheMachine) {
  EXPECT_GT(engine::SystemMemoryMB(), 0);
  EXPECT_GE(engine::ProcessorCount(), 1);
}

TEST(DeviceFigures, MaxTextureSizeFollowsTheRenderModule) {
  EXPECT_EQ(engine::MaxTextureSize(), 8192) << "no engine";
  {
    // MaxTextureSize takes no engine and has to find the live one, so each engine gets its own
    // scope and is gone before the next is made.
    engine::Engine engine;
    EXPECT_EQ(engine::MaxTextureSize(), 8192) << "no render module";
    engine.AddModule(std::make_unique<engine::RenderSystem>());
    EXPECT_EQ(engine::MaxTextureSize(), 8192) << "headless render module";
  }
  // A software renderer draws into memory, so the test needs no window.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(software, nullptr) << SDL_GetError();
  {
    engine::Engine engine;
    const auto& render = engine.AddModule(std::make_unique<engine::RenderSystem>(software, engine::ScreenMetrics{}));
    // Were this figure also 8192, the next check could not tell it from the fallback.
    ASSERT_NE(render.maxTextureSize(), 8192) << "the software renderer must report its own figure";
    EXPECT_EQ(engine::MaxTextureSize(), render.maxTextureSize());
  }
  // Freed only after the engine that uses the renderer is gone, and the renderer before the
  // surface it draws on.
  SDL_DestroyRenderer(software);
  SDL_FreeSurface(surface);
}

}  // namespace
