// Text: auto-size picks the largest size that fits, wrapping keeps lines inside the
// rect, a label is rasterised once until its lines change, and it draws at every
// window shape.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "RenderFixture.h"
#include "UiFixture.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextTextures.h"

namespace {

using engine::RectDef;
using engine::Text;
using engine::TextDef;

// Makes labels on the fixture's canvas for the layout tests, which ask the label itself for its
// font size, lines and extent and run no frames of their own.
class TextTest : public UiTest {
 protected:
  // The text argument replaces any text already in def. The rect sits at the canvas centre, so a
  // test varies only the words, the rect's size and the text settings.
  Text& Label(std::string text, glm::vec2 size, TextDef def = {}) {
    def.text = std::move(text);
    return engine::CreateText("Label", canvas.transform(), RectDef::At(engine::anchor::Center, {0, 0}, size), def);
  }
};

struct AutoSizeCase {
  const char* text;
  glm::vec2 rect;
  bool wrap;
};

class TextAutoSizeTest : public TextTest, public ::testing::WithParamInterface<AutoSizeCase> {};

// Brackets the answer from both sides: the chosen size fits and the next one up does not. That
// proves the maximum only when the result lies strictly between the limits, so a new case needs a
// rect that gives a size from 11 to 119.
TEST_P(TextAutoSizeTest, PicksTheLargestSizeThatFits) {
  const AutoSizeCase& c = GetParam();
  TextDef def;
  def.autoSize = true;
  def.minSize = 10;
  // With autoSize on, size is the upper limit of the search rather than the size drawn.
  def.size = 120;
  def.wrap = c.wrap;
  Text& label = Label(c.text, c.rect, def);
  const int size = label.resolvedFontSize();
  EXPECT_GT(size, 10);
  EXPECT_LT(size, 120);
  EXPECT_TRUE(label.FitsAt(size));
  EXPECT_FALSE(label.FitsAt(size + 1));
  const glm::vec2 used = label.textSize();
  // Half a unit of slack is allowed on each axis.
  EXPECT_LE(used.x, c.rect.x + 0.5f);
  EXPECT_LE(used.y, c.rect.y + 0.5f);
}

// Cases are named by index because gtest accepts only letters, digits and underscores in a
// parameter name, and these texts hold spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Labels, TextAutoSizeTest,
    ::testing::Values(AutoSizeCase{"Daily spin count 1/2", {500, 200}, false},
                      AutoSizeCase{"Not enough coins!", {900, 60}, false},
                      AutoSizeCase{"A long line of words that has to wrap onto a few lines", {500, 300}, true},
                      AutoSizeCase{"Größe ändern ✓", {300, 300}, false}),
    [](const ::testing::TestParamInfo<AutoSizeCase>& tp) { return "Case" + std::to_string(tp.index); });

TEST_F(TextTest, AutoSizeStopsAtItsMaximum) {
  TextDef def;
  def.autoSize = true;
  // A lone plus sign would fit this rect at more than 45, so the maximum decides the size.
  // Lowering it to 30 must show in the very next query, with no frame in between.
  def.size = 45;
  Text& label = Label("+", {300, 300}, def);
  EXPECT_EQ(label.resolvedFontSize(), 45);
  label.SetFontSizeMax(30);
  EXPECT_EQ(label.resolvedFontSize(), 30);
}

TEST_F(TextTest, WrappingBreaksBetweenWordsWithinTheWidth) {
  TextDef def;
  def.wrap = true;
  def.size = 40;
  Text& label = Label("one two three four five six seven eight nine ten", {300, 600}, def);
  const Text::Layout& layout = label.CurrentLayout();
  // With fewer lines the checks below would say little about wrapping.
  ASSERT_GT(layout.lines.size(), 2u);
  for (const auto& line : layout.lines) {
    EXPECT_LE(line.width, 300);
    // front() needs a non-empty line, which holds here because the text has no newlines or doubled
    // spaces.
    EXPECT_NE(line.text.front(), ' ');
  }
  // Joining the lines with single spaces must give the text back, so a break swallows exactly the
  // one space it replaces and loses no word.
  std::string joined;
  for (const auto& line : layout.lines) joined += (joined.empty() ? "" : " ") + line.text;
  EXPECT_EQ(joined, label.text());
}

TEST(TextLines, WordWiderThanTheLineBreaksBetweenCharacters) {
  // Every character is 10 pixels wide.
  auto measure = [](std::string_view s) { return static_cast<int>(engine::CodePointCount(s)) * 10; };
  // Four characters fit in 40 pixels. The seven-letter word is 70 wide, so it leaves "ab" alone on
  // its line and is then cut into four and three letters; the newline starts the last line. Each ë
  // is two bytes, so counting or cutting by bytes would give other lines.
  const auto lines = engine::BreakLines("ab ëëëëëëë\ncd", 40, measure);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].text, "ab");
  EXPECT_EQ(lines[1].text, "ëëëë");
  EXPECT_EQ(lines[2].text, "ëëë");
  EXPECT_EQ(lines[3].text, "cd");
}

TEST(TextLines, NewlinesAndCodePoints) {
  auto measure = [](std::string_view s) { return static_cast<int>(s.size()); };
  // Only the newlines split this text, and the empty line between them counts. Empty text still
  // makes one line, not none.
  EXPECT_EQ(engine::BreakLines("a\n\nb", 0, measure).size(), 3u);
  EXPECT_EQ(engine::BreakLines("", 0, measure).size(), 1u);
  EXPECT_EQ(engine::CodePointCount("Zoë✓"), 4u);
  // The result is the byte length that remains, not a count of characters: "Zoë" is four bytes and
  // loses the two of ë, while "a✓" is four and loses three.
  EXPECT_EQ(engine::WithoutLastCodePoint("Zoë"), 2u);
  EXPECT_EQ(engine::WithoutLastCodePoint("a✓"), 1u);
}

// The same with a software renderer, so labels are really rasterised.
class TextRasterTest : public ::testing::Test {
 protected:
  // The screen size is a parameter so that a derived fixture can run the same setup at other
  // shapes. The metrics get half of it as their first size and the full size as their second.
  explicit TextRasterTest(glm::ivec2 screen = {1080, 1920}) : target(screen) {
    engine.AddModule(std::make_unique<engine::RenderSystem>(renderer, engine::ScreenMetrics{screen / 2, screen}));
    engine.AddModule(std::make_unique<engine::UiSystem>());
    engine::Canvas& canvas = engine::CreateCanvas("Canvas");
    label = &engine::CreateText("Label", canvas.transform(), RectDef::At(engine::anchor::Center, {0, 0}, {600, 100}),
                                TextDef{"Level 12"});
  }
  // Returns the live counters by reference, so each call after a frame sees the totals so far. It
  // relies on the constructor having added the UiSystem.
  const engine::TextTextures::Stats& Stats() { return engine::UiSystem::Find()->textTextures().stats(); }

  // Declaration order matters: target is built before surface and renderer are read from it, and
  // engine, declared later, is destroyed while the target is still there.
  SoftwareTarget target;
  SDL_Surface* surface = target.surface;
  SDL_Renderer* renderer = target.renderer;
  engine::Engine engine;
  Text* label = nullptr;
};

// Each frame adds one to either rasterized or reused. Five frames give 1 and 4, the recoloured
// frame makes it 1 and 5, and the two frames after the new text add one of each, ending at 2 and
// 6.
TEST_F(TextRasterTest, RasterisedOnceUntilItsLinesChange) {
  for (int i = 0; i < 5; ++i) engine.Frame(0.02f);
  EXPECT_EQ(Stats().rasterized, 1u);
  EXPECT_EQ(Stats().reused, 4u);

  label->color = engine::Color::FromHex(0xE63946, 0.5f);
  engine.Frame(0.02f);
  EXPECT_EQ(Stats().rasterized, 1u) << "colour and alpha are applied when drawing";

  label->SetText("Level 13");
  engine.Frame(0.02f);
  engine.Frame(0.02f);
  EXPECT_EQ(Stats().rasterized, 2u);
  EXPECT_EQ(Stats().reused, 6u);
}

TEST_F(TextRasterTest, DrawsCrispWhiteGlyphsTintedByItsColour) {
  label->color = engine::Color::FromHex(0x2F6FDB);
  label->SetFontSize(80);
  engine.Frame(0.02f);
  int solid = 0, partial = 0;
  const auto* pixels = static_cast<const Uint8*>(surface->pixels);
  // Scans 600 by 160 pixels around the centre of the 1080x1920 target, at (540, 960), where the
  // label stands.
  for (int y = 880; y < 1040; ++y)
    for (int x = 240; x < 840; ++x) {
      // Rows are pitch bytes apart, which may be more than the width times four.
      const Uint8* p = pixels + y * surface->pitch + x * 4;
      // Solid means within one step of the label's colour in every channel. Other pixels that are
      // clearly bluer than red count as partly covered edges; the full colour differs by 172
      // there, so 40 also catches faint ones.
      if (std::abs(p[0] - 0x2F) <= 1 && std::abs(p[1] - 0x6F) <= 1 && std::abs(p[2] - 0xDB) <= 1)
        ++solid;
      else if (p[2] > p[0] + 40)
        ++partial;
    }
  EXPECT_GT(solid, 1000) << "glyph interiors land on whole pixels in the exact colour";
  EXPECT_LT(partial, solid) << "edges are a thin anti-aliased fringe, not a blur";
}

// Every window shape draws its labels: at some canvas scales a label's far texture corner
// came out a rounding error past 1, and the renderer dropped the whole label (the lives
// heart of the top bar, a glyph as tall as its rect, went missing that way).
class TextAtScreenTest : public TextRasterTest, public ::testing::WithParamInterface<glm::ivec2> {
 protected:
  // GetParam can be called this early because gtest sets the parameter before it constructs the
  // fixture.
  TextAtScreenTest() : TextRasterTest(GetParam()) {}
};

TEST_P(TextAtScreenTest, AGlyphAsTallAsItsRectIsDrawn) {
  // As the top bar has it: at the left of its pill, so its rect starts at its pivot.
  Text& heart = engine::CreateText("Heart", label->transform(), RectDef::At(engine::anchor::Left, {8, 0}, {96, 96}),
                                   {.text = "\u2665", .size = 96, .color = engine::Color::FromHex(0xE63946)});
  // Empties the parent label, so its own glyphs cannot cover the heart or add to the count.
  label->SetText("");
  engine.Frame(0.02f);
  int red = 0;
  const auto* pixels = static_cast<const Uint8*>(surface->pixels);
  // The whole surface is searched because the heart lands elsewhere at each window shape.
  for (int y = 0; y < surface->h; ++y)
    for (int x = 0; x < surface->w; ++x) {
      const Uint8* p = pixels + y * surface->pitch + x * 4;
      // The heart's colour is 230, 57, 70, so its solid pixels pass with room for slight blending.
      if (p[0] > 200 && p[1] < 90 && p[2] < 100) ++red;
    }
  EXPECT_GT(red, 400) << heart.text() << " at " << GetParam().x << "x" << GetParam().y;
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, TextAtScreenTest,
                         ::testing::Values(glm::ivec2(600, 1200), glm::ivec2(720, 1280), glm::ivec2(900, 1400),
                                           glm::ivec2(1080, 1920), glm::ivec2(1200, 1600)),
                         [](const auto& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
