// SVG sprites are rasterised at the size they cover on screen, in steps of 2^(1/4).

#include <SDL.h>

#include <cmath>

#include "RenderFixture.h"
#include "platform/Svg.h"
#include "platform/TextureCache.h"

namespace {

using engine::SvgRasterSize;

// The larger of the two axis ratios sets one scale for both sides. For 64 x 32 shown at 100 x 90
// the ratios are 1.56 and 2.81, so 2.81 rounds up to the step 2.83 and the image is about 181
// wide, keeping its shape. The limit of 8192 is too high to matter here.
TEST(SvgRasterSize, CoversTheScreenSizeWithinOneStep) {
  struct Case {
    glm::vec2 natural, onScreen;
  };
  const Case cases[] = {{{64, 32}, {384, 192}}, {{64, 32}, {100, 90}}, {{96, 96}, {13, 13}}, {{360, 220}, {540, 330}}};
  const float step = std::exp2(0.25f);
  for (const Case& c : cases) {
    const glm::ivec2 size = SvgRasterSize(c.natural, c.onScreen, 8192);
    EXPECT_GE(size.x, c.onScreen.x);
    EXPECT_GE(size.y, c.onScreen.y);
    const float scale = static_cast<float>(size.x) / c.natural.x;
    const float needed = std::max(c.onScreen.x / c.natural.x, c.onScreen.y / c.natural.y);
    // The extra term allows the width one pixel of rounding up; the ratio check below allows for
    // the height being rounded on its own.
    EXPECT_LT(scale, needed * step + 1.0f / c.natural.x);
    EXPECT_NEAR(static_cast<float>(size.y) / size.x, c.natural.y / c.natural.x, 1.0f / size.x + 1e-3f);
  }
}

// Doubling is four steps, so scales 1 and 2 lie exactly on a step. A rounding error before the
// round-up would push 128 to about 152.
TEST(SvgRasterSize, AnOctaveIsExactlyOneStepsWorth) {
  EXPECT_EQ(SvgRasterSize({64, 32}, {128, 64}, 8192), glm::ivec2(128, 64));
  EXPECT_EQ(SvgRasterSize({64, 32}, {64, 32}, 8192), glm::ivec2(64, 32));
}

// The clamp keeps the shape: 512 / 200 is 2.56, and 100 times that is 256. A quad with one zero
// side gives (0, 0), but one with any area gets at least a pixel a side.
TEST(SvgRasterSize, ClampsToTheTextureLimitAndSkipsEmptyQuads) {
  EXPECT_EQ(SvgRasterSize({200, 100}, {4000, 2000}, 512), glm::ivec2(512, 256));
  EXPECT_EQ(SvgRasterSize({200, 100}, {0, 50}, 512), glm::ivec2(0, 0));
  EXPECT_EQ(SvgRasterSize({200, 100}, {0.01f, 0.01f}, 512), glm::ivec2(1, 1));
}

class RenderRasterTest : public RenderTest {
 protected:
  // 540x960 points at a pixel scale of 2; with half height 5, 192 pixels per unit.
  RenderRasterTest() : RenderTest({{540, 960}, {1080, 1920}}) {}
};

TEST_F(RenderRasterTest, SvgIsRasterisedAtTheScreenScale) {
  engine::Camera& camera = MakeCamera(5.0f);
  auto& r = MakeRenderer("r", Svg(64, 32, 32.0f));  // 2 x 1 units: 384 x 192 pixels at scale 2
  const glm::ivec2 atScale2 = render.RasterSize(r, camera);
  EXPECT_EQ(atScale2, SvgRasterSize({64, 32}, {384, 192}, render.maxTextureSize()));

  render.SetScreen({{540, 960}, {540, 960}});
  const glm::ivec2 atScale1 = render.RasterSize(r, camera);
  // Half the pixel scale is exactly four steps down, so both sizes halve, give or take a pixel of
  // rounding.
  EXPECT_NEAR(atScale2.x, 2 * atScale1.x, 1);
  EXPECT_NEAR(atScale2.y, 2 * atScale1.y, 1);

  // The rasteriser gives the asked size to within its rounding of one side.
  std::string error;
  // The caller owns the returned surface and frees it; null means failure, with the reason in
  // error.
  SDL_Surface* surface = engine::RasterizeSvg(r.sprite()->data(), atScale2, error);
  ASSERT_NE(surface, nullptr) << error;
  EXPECT_NEAR(surface->w, atScale2.x, 1);
  EXPECT_NEAR(surface->h, atScale2.y, 1);
  SDL_FreeSurface(surface);
}

TEST_F(RenderRasterTest, FollowsScaleButNotRotation) {
  engine::Camera& camera = MakeCamera(5.0f);
  auto& r = MakeRenderer("r", Svg(64, 32, 32.0f));
  const glm::ivec2 plain = render.RasterSize(r, camera);
  // Sizing by the turned quad's bounding box would ask for a larger image here, and a spinning
  // sprite would need new textures as it turns.
  r.transform().SetEulerAngles({0, 0, 37.0f});
  EXPECT_EQ(render.RasterSize(r, camera), plain);
  r.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
  EXPECT_EQ(render.RasterSize(r, camera), SvgRasterSize({64, 32}, {768, 384}, render.maxTextureSize()));
  // Twice the view height halves the pixels per unit to 96, which cancels the scale of 2 and
  // brings back 384 x 192.
  camera.SetOrthographicSize(10.0f);
  EXPECT_EQ(render.RasterSize(r, camera), plain);
}

}  // namespace
