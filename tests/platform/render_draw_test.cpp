// Drawing, checked by pixel on a software renderer over a surface: placement, flips,
// fill, colour and alpha, rotation, layer order, texture reuse and screenshots.

#include <SDL.h>
#include <SDL_image.h>

#include "LogCapture.h"
#include "RenderFixture.h"
#include "TempFolder.h"
#include "platform/TextureCache.h"

namespace {

using engine::Color;
using engine::SpriteRenderer;

// The camera shows 20 units over 200 pixels, so world (x, y) falls on pixel (50 + 10x, 100 - 10y):
// y grows upwards in the world but downwards on the surface, and (-2.5, -2.5) is pixel (25, 125).
constexpr int kWidth = 100, kHeight = 200;

// Takes the first three bytes as red, green and blue, so the surface must hold 4 bytes a pixel in
// that order. Rows are stepped by pitch, as they may be padded; x and y must lie on the surface.
glm::ivec3 PixelAt(SDL_Surface* s, int x, int y) {
  const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
  return {p[0], p[1], p[2]};
}

class RenderDrawTest : public ::testing::Test {
 protected:
  static constexpr glm::ivec3 kGrey{128, 128, 128};
  static constexpr glm::ivec3 kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0};

  RenderDrawTest()
      : render(engine.AddModule(std::make_unique<engine::RenderSystem>(
            target.renderer, engine::ScreenMetrics{{kWidth, kHeight}, {kWidth, kHeight}}))) {
    engine::GameObject& g = engine::GameObject::Create("Camera");
    auto& camera = g.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(10.0f);  // 10 pixels per unit
    camera.SetBackground(Color::FromHex(0x808080));
  }

  // 40 x 40 pixels at 4 per unit: 10 x 10 units, 100 x 100 screen pixels, centred at
  // (50, 100). Green over the top half, red bottom-left, blue bottom-right.
  // `top` colours the top half of another content.
  SpriteRenderer& MakeQuadrants(const char* top = "#00FF00") {
    engine::GameObject& g = engine::GameObject::Create("quadrants");
    return g.AddComponent<SpriteRenderer>(
        engine::Sprite::FromSvg(SplitSvg(40, 40, "#FF0000", "#0000FF", top), "quadrants", 4.0f));
  }

  // Runs a whole frame per call, so changes made since the last one show. SDL may still queue the
  // draw commands; the flush puts them on the surface before its bytes are read.
  glm::ivec3 Draw(int x, int y) {
    engine.Frame(0.02f);
    SDL_RenderFlush(target.renderer);
    return PixelAt(target.surface, x, y);
  }

  static void ExpectColor(glm::ivec3 got, glm::ivec3 want, const std::string& where) {
    EXPECT_NEAR(got.r, want.r, 4) << where;
    EXPECT_NEAR(got.g, want.g, 4) << where;
    EXPECT_NEAR(got.b, want.b, 4) << where;
  }

  // The order of these three matters: the constructor passes target.renderer to a module of engine
  // and binds render to it, and in destruction the engine goes before the target it draws on.
  SoftwareTarget target{{kWidth, kHeight}};
  engine::Engine engine;
  engine::RenderSystem& render;
};

TEST_F(RenderDrawTest, PlacementFlipsFillColourAndRotation) {
  struct Probe {
    int x, y;
    glm::ivec3 color;
  };
  struct Case {
    const char* name;
    bool flipX, flipY;
    float fill, degrees;
    Color tint;
    std::vector<Probe> probes;
  };
  // The quad covers y 50 to 150, so y 20 and 180 probe the background. Fill keeps the lower part
  // on screen and is cut after the flip: flipped, the green half survives at (50, 125). With the
  // tint, red stays (255, 0, 0) and half of it over grey 128 gives (191, 64, 64), while blue turns
  // black and gives 64 throughout. A positive angle turns left, taking the red corner from
  // bottom-left to bottom-right.
  const Case cases[] = {
      {"plain", false, false, 1.0f, 0.0f, Color::White(),
       {{25, 125, kRed}, {75, 125, kBlue}, {50, 75, kGreen}, {50, 20, kGrey}, {50, 180, kGrey}}},
      {"flipX", true, false, 1.0f, 0.0f, Color::White(), {{25, 125, kBlue}, {75, 125, kRed}, {50, 75, kGreen}}},
      {"flipY", false, true, 1.0f, 0.0f, Color::White(), {{25, 75, kRed}, {75, 75, kBlue}, {50, 125, kGreen}}},
      {"half fill", false, false, 0.5f, 0.0f, Color::White(), {{25, 125, kRed}, {75, 125, kBlue}, {50, 75, kGrey}}},
      {"half fill flipped", false, true, 0.5f, 0.0f, Color::White(), {{50, 125, kGreen}, {50, 75, kGrey}}},
      {"tinted, half alpha", false, false, 1.0f, 0.0f, Color{1.0f, 1.0f, 0.0f, 0.5f},
       {{25, 125, {191, 64, 64}}, {75, 125, {64, 64, 64}}, {50, 75, {64, 191, 64}}}},
      {"quarter turn left", false, false, 1.0f, 90.0f, Color::White(),
       {{75, 125, kRed}, {75, 75, kBlue}, {25, 100, kGreen}}},
  };
  for (const Case& c : cases) {
    SpriteRenderer& r = MakeQuadrants();
    r.flipX = c.flipX;
    r.flipY = c.flipY;
    r.SetFloat(SpriteRenderer::kFillAmount, c.fill);
    r.color = c.tint;
    r.transform().SetEulerAngles({0, 0, c.degrees});
    for (const Probe& p : c.probes)
      ExpectColor(Draw(p.x, p.y), p.color, c.name + (" at " + std::to_string(p.x) + "," + std::to_string(p.y)));
    // The next case draws at the same place; a quad left active would show through its half alpha
    // or its unfilled part.
    r.gameObject().SetActive(false);
  }
}

TEST_F(RenderDrawTest, NonUniformScaleAndDrawSizeStretchExactly) {
  SpriteRenderer& r = MakeQuadrants();
  r.transform().SetLocalScale({0.5f, 1.5f, 1.0f});  // 50 x 150 pixels: x 25..75, y 25..175
  ExpectColor(Draw(30, 170), kRed, "scaled bottom-left");
  ExpectColor(Draw(20, 170), kGrey, "left of the scaled quad");
  ExpectColor(Draw(50, 30), kGreen, "scaled top");
  r.transform().SetLocalScale(glm::vec3(1.0f));
  // The size is in world units and the art shrinks to fit it instead of being cropped, so red is
  // still the bottom-left quarter.
  r.SetSize({2.0f, 2.0f});  // 20 x 20 pixels: x 40..60, y 90..110
  ExpectColor(Draw(42, 108), kRed, "resized bottom-left");
  ExpectColor(Draw(35, 108), kGrey, "left of the resized quad");
}

TEST_F(RenderDrawTest, LaterLayersCoverEarlierOnes) {
  render.AddSortingLayer("Board");
  SpriteRenderer& board = MakeQuadrants();
  board.sortingLayerName = "Board";
  board.color = Color{0.0f, 0.0f, 1.0f, 1.0f};  // keeps only blue: the right half
  SpriteRenderer& plain = MakeQuadrants();
  plain.sortingOrder = 1000;  // order matters only within a layer
  ExpectColor(Draw(75, 125), kBlue, "board over default");
  // This probe decides the order: both quads are blue at (75, 125), but here the plain one is red
  // and the board's red times a blue tint is black.
  ExpectColor(Draw(25, 125), glm::ivec3(0), "board's tinted-away red");
}

TEST_F(RenderDrawTest, TexturesAreReusedAcrossSmallScaleChangesAndDroppedWhenIdle) {
  SpriteRenderer& r = MakeQuadrants();
  Draw(0, 0);
  EXPECT_EQ(render.textureCount(), 1u);
  // At scale 1 the 40-pixel art covers 100 pixels, a factor of 2.5, which rounds up to the step
  // 2.83. Scale 1.1 needs 2.75 and stays on that step; scale 3 needs 7.5 and moves to 8, hence a
  // second texture.
  r.transform().SetLocalScale(glm::vec3(1.1f));
  Draw(0, 0);
  EXPECT_EQ(render.textureCount(), 1u);
  r.transform().SetLocalScale(glm::vec3(3.0f));
  Draw(0, 0);
  EXPECT_EQ(render.textureCount(), 2u);
  // Runs kIdleFrames + 1 frames: the small texture goes unused past the limit, while the large one
  // is drawn in each frame and stays.
  for (std::uint64_t i = 0; i <= engine::TextureCache::kIdleFrames; ++i) engine.Frame(0.02f);
  EXPECT_EQ(render.textureCount(), 1u);
  engine::Destroy(&r.gameObject());
  // One frame more than above leaves room for Destroy to take effect during the next frame.
  for (std::uint64_t i = 0; i <= engine::TextureCache::kIdleFrames + 1; ++i) engine.Frame(0.02f);
  EXPECT_EQ(render.textureCount(), 0u);
}

// A scene built again makes new sprites of the same art: they find the textures of the
// old ones, which outlive them until unused. Another content never gets those.
TEST_F(RenderDrawTest, SpritesOfOneContentShareTexturesAndOthersGetTheirOwn) {
  SpriteRenderer& first = MakeQuadrants();
  ExpectColor(Draw(50, 75), kGreen, "first sprite's top");
  engine::Destroy(&first.gameObject());
  // The destroyed sprite is gone after this frame, but its texture has been idle for far less than
  // kIdleFrames.
  engine.Frame(0.02f);
  EXPECT_EQ(render.textureCount(), 1u) << "kept after its sprite died";

  SpriteRenderer& again = MakeQuadrants();
  ExpectColor(Draw(50, 75), kGreen, "same content, new sprite");
  EXPECT_EQ(render.textureCount(), 1u) << "reused, not rasterised again";
  again.gameObject().SetActive(false);

  // This sprite is also named "quadrants" and has the same size, so only its content can tell its
  // texture from the earlier one.
  SpriteRenderer& other = MakeQuadrants("#FFFFFF");
  ExpectColor(Draw(50, 75), glm::ivec3(255), "another content's top");
  ExpectColor(Draw(25, 125), kRed, "another content's bottom-left");
  EXPECT_EQ(render.textureCount(), 2u);
  other.gameObject().SetActive(false);
  again.gameObject().SetActive(true);
  ExpectColor(Draw(50, 75), kGreen, "the first content again");
  EXPECT_EQ(render.textureCount(), 2u);
}

// A frame that needs many new images makes them side by side: each renderer still gets
// its own.
TEST_F(RenderDrawTest, ManyNewImagesInOneFrameEachDrawTheirOwn) {
  struct Case {
    const char* fill;
    float x;
    glm::ivec3 color;
  };
  const Case cases[] = {{"#FF0000", -3.5f, kRed}, {"#00FF00", -1.0f, kGreen}, {"#0000FF", 1.5f, kBlue},
                        {"#FFFFFF", 4.0f, glm::ivec3(255)}};
  for (const Case& c : cases) {
    engine::GameObject& g = engine::GameObject::Create(c.fill);
    g.transform().SetPosition({c.x, 0.0f, 0.0f});
    g.AddComponent<SpriteRenderer>(engine::Sprite::FromSvg(SplitSvg(40, 40, c.fill, c.fill), c.fill, 4.0f))
        .SetSize({2.0f, 2.0f});
  }
  // One frame has to make all four images. The pixels are then read straight from the surface,
  // since another Draw could hide an image that came a frame late. The squares are 20 pixels wide
  // and centred at x 15, 40, 65 and 90, so none covers another.
  Draw(0, 0);
  EXPECT_EQ(render.textureCount(), std::size(cases));
  for (const Case& c : cases)
    ExpectColor(PixelAt(target.surface, static_cast<int>(50 + 10 * c.x), 100), c.color, c.fill);
}

TEST_F(RenderDrawTest, ScreenshotSavesWhatIsDrawn) {
  TempFolder folder;
  MakeQuadrants();
  engine.Frame(0.02f);
  // The test never makes the "shots" folder, so the save has to.
  const auto file = folder / "shots" / "frame.png";
  ASSERT_TRUE(render.SaveScreenshot(file));
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  ASSERT_NE(loaded, nullptr);
  // PixelAt needs 4 bytes a pixel with red first, and a loaded PNG may come in another layout.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  EXPECT_EQ(rgba->w, kWidth);
  EXPECT_EQ(rgba->h, kHeight);
  ExpectColor(PixelAt(rgba, 25, 125), kRed, "saved bottom-left");
  ExpectColor(PixelAt(rgba, 50, 20), kGrey, "saved background");
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);
}

class RenderHeadlessTest : public RenderTest {};

// With no textures to draw, the frame still sorts its renderers. A refused screenshot returns
// false, leaves no file and logs a line naming the call.
TEST_F(RenderHeadlessTest, MakesNoTexturesAndRefusesScreenshots) {
  MakeCamera();
  MakeRenderer("r", Svg(64, 64));
  engine.Frame(0.02f);
  EXPECT_EQ(render.textureCount(), 0u);
  EXPECT_EQ(render.DrawOrder().size(), 1u);
  LogCapture log;
  TempFolder folder;
  EXPECT_FALSE(render.SaveScreenshot(folder / "never.png"));
  EXPECT_FALSE(std::filesystem::exists(folder / "never.png"));
  EXPECT_NE(log.text().find("SaveScreenshot"), std::string::npos);
}

}  // namespace
