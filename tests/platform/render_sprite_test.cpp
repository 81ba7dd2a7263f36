// Sprites: natural size from the SVG root (as the rasteriser sees it), world size from
// pixels per unit, named loading from the sprite folder.

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>

#include "LogCapture.h"
#include "RenderFixture.h"
#include "TempFolder.h"
#include "platform/SpriteCache.h"
#include "platform/Svg.h"

namespace {

using engine::Sprite;
using engine::SvgDocumentSize;

// One SVG text with the size in pixels that both the document parser and the rasteriser must
// report for it.
struct SizeCase {
  const char* svg;
  float w, h;
};

class SvgSizeTest : public ::testing::TestWithParam<SizeCase> {};

// SDL_image's natural size (no size asked) is what headless runs must predict.
TEST_P(SvgSizeTest, MatchesTheRasteriser) {
  const SizeCase& c = GetParam();
  const auto size = SvgDocumentSize(c.svg);
  ASSERT_TRUE(size);
  EXPECT_NEAR(size->x, c.w, 1e-3f);
  EXPECT_NEAR(size->y, c.h, 1e-3f);

  // The stream reads the literal in place without copying it. IMG_LoadSizedSVG_RW leaves the
  // stream open, so it is closed here; sizes of 0, 0 ask for the natural size.
  SDL_RWops* rw = SDL_RWFromConstMem(c.svg, static_cast<int>(std::strlen(c.svg)));
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, 0, 0);
  SDL_RWclose(rw);
  ASSERT_NE(surface, nullptr);
  // A surface has whole pixels, so it may be off by up to one where the parsed size is exact.
  EXPECT_NEAR(surface->w, c.w, 1.0f);
  EXPECT_NEAR(surface->h, c.h, 1.0f);
  SDL_FreeSurface(surface);
}

// The roots vary in what a parser can trip over: an XML declaration, line breaks and either kind
// of quote; inches, at 96 pixels each; no width or height, so the viewBox gives 30 x 90; and a
// stroke-width of 7 that must not pass for the width, beside a comma-separated viewBox that yields
// to the explicit 80 x 40.
INSTANTIATE_TEST_SUITE_P(
    Roots, SvgSizeTest,
    ::testing::Values(
        SizeCase{"<svg xmlns='http://www.w3.org/2000/svg' width='64' height='32'><rect width='64' height='32'/></svg>",
                 64, 32},
        SizeCase{"<?xml version='1.0'?>\n<svg\n  width=\"48px\"\n  height=\"24px\"><rect width='9' height='9'/></svg>",
                 48, 24},
        SizeCase{"<svg xmlns='http://www.w3.org/2000/svg' width='1in' height='0.5in'><rect width='9'/></svg>", 96, 48},
        SizeCase{"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 30 90'><rect width='9' height='9'/></svg>", 30,
                 90},
        SizeCase{"<svg xmlns='http://www.w3.org/2000/svg' stroke-width='7' viewBox='0,0,40,20' width='80' "
                 "height='40'><rect width='9' height='9'/></svg>",
                 80, 40}));

// A tag that merely begins with "svg" is no root, a child's size does not count for the root, and
// a zero side counts as no size.
TEST(SvgSize, NoRootOrNoSizeIsEmpty) {
  EXPECT_FALSE(SvgDocumentSize(""));
  EXPECT_FALSE(SvgDocumentSize("<rect width='10' height='10'/>"));
  EXPECT_FALSE(SvgDocumentSize("<svgfoo width='10' height='10'></svgfoo>"));
  EXPECT_FALSE(SvgDocumentSize("<svg><rect width='10' height='10'/></svg>"));
  EXPECT_FALSE(SvgDocumentSize("<svg width='0' height='10'></svg>"));
}

TEST(SpriteSize, IsPixelsOverPixelsPerUnit) {
  struct Case {
    int w, h;
    float ppu;
    glm::vec2 size;
  };
  const Case cases[] = {
      {64, 32, 32.0f, {2.0f, 1.0f}}, {100, 100, 100.0f, {1.0f, 1.0f}}, {96, 48, 200.0f, {0.48f, 0.24f}}};
  for (const Case& c : cases) {
    const auto sprite = Sprite::FromSvg(SplitSvg(c.w, c.h), "case", c.ppu);
    ASSERT_TRUE(sprite);
    EXPECT_FLOAT_EQ(sprite->size().x, c.size.x);
    EXPECT_FLOAT_EQ(sprite->size().y, c.size.y);
  }
}

// Zero would be a divisor in the world size. The sprite is still made, with the default in its
// place, and the log names it.
TEST(SpriteSize, NonPositivePixelsPerUnitFallsBackToTheDefault) {
  LogCapture log;
  const auto sprite = Sprite::FromSvg(SplitSvg(50, 50), "bad", 0.0f);
  ASSERT_TRUE(sprite);
  EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), Sprite::kDefaultPixelsPerUnit);
  EXPECT_NE(log.text().find("'bad'"), std::string::npos);
}

class SpriteRendererSizeTest : public RenderTest {};

TEST_F(SpriteRendererSizeTest, FollowsTheSpriteUnlessSet) {
  auto& r = MakeRenderer("r", Svg(64, 32, 32.0f));
  EXPECT_EQ(r.size(), glm::vec2(2.0f, 1.0f));
  r.SetSize({3.0f, 0.5f});
  EXPECT_EQ(r.size(), glm::vec2(3.0f, 0.5f));
  // A negative side is refused whole: the size set before stays, and the renderer does not fall
  // back to the sprite's own.
  r.SetSize({-1.0f, 1.0f});
  EXPECT_EQ(r.size(), glm::vec2(3.0f, 0.5f));
  r.ResetSize();
  EXPECT_EQ(r.size(), glm::vec2(2.0f, 1.0f));
  // With no size set and no sprite to follow, the size is zero.
  r.SetSprite(nullptr);
  EXPECT_EQ(r.size(), glm::vec2(0.0f));
}

// A hit returns the same sprite object, so callers share it. A miss is remembered too, which keeps
// a name asked for again and again from filling the log.
TEST(SpriteCache, LoadsSvgThenPngOnceAndRemembersMisses) {
  TempFolder folder;
  std::ofstream(folder / "plate.svg") << SplitSvg(40, 20);
  SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_EQ(IMG_SavePNG(png, (folder / "dot.png").string().c_str()), 0);
  SDL_FreeSurface(png);

  engine::SpriteCache cache({folder.path()});
  const auto plate = cache.Get("plate");
  ASSERT_TRUE(plate);
  EXPECT_EQ(plate->format(), engine::SpriteFormat::Svg);
  EXPECT_EQ(cache.Get("plate"), plate);
  // Pixels per unit is part of the key, as it changes the world size: another value gives a sprite
  // of its own.
  EXPECT_NE(cache.Get("plate", 50.0f), plate);

  const auto dot = cache.Get("dot");
  ASSERT_TRUE(dot);
  EXPECT_EQ(dot->format(), engine::SpriteFormat::Raster);
  EXPECT_EQ(dot->pixelSize(), glm::vec2(8, 4));

  LogCapture log;
  EXPECT_FALSE(cache.Get("missing"));
  EXPECT_FALSE(cache.Get("missing"));
  const std::string text = log.text();
  EXPECT_NE(text.find("'missing'"), std::string::npos);
  // The first and last places of the name agree, so two misses logged it just once.
  EXPECT_EQ(text.find("'missing'"), text.rfind("'missing'"));
}

}  // namespace
