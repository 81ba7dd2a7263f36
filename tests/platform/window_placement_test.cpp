// The window's size and fullscreen state kept between runs: what is saved comes back, and a
// missing or damaged file opens the default window instead of a broken one.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/LogCapture.h"
#include "platform/TempFolder.h"
#include "platform/WindowPlacement.h"

namespace {

using engine::WindowPlacement;

TEST(WindowPlacementTest, WhatIsSavedComesBack) {
  TempFolder folder;
  const auto file = folder / "state" / "window.json";  // the folder is made
  const WindowPlacement saved{{720, 1280}, true};
  // ASSERT, because the checks below mean nothing if no file was written.
  ASSERT_TRUE(saved.Save(file));
  const WindowPlacement loaded = WindowPlacement::Load(file);
  EXPECT_EQ(loaded.size, saved.size);
  EXPECT_TRUE(loaded.fullscreen);
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".part")) << "no half-written file left";
}

TEST(WindowPlacementTest, AMissingOrDamagedFileOpensTheDefaultWindow) {
  struct Case {
    const char* name;
    const char* text;  // null: no file
    glm::ivec2 size;
    bool fullscreen;
  };
  const glm::ivec2 standard = WindowPlacement::kDefaultSize;
  // Each field falls back or is clamped by itself. A width of 99999999 becomes the largest allowed
  // while the height stays 700, and a missing width takes the default without losing the height or
  // the fullscreen flag. A fraction is not taken as a size, nor a 1 as true.
  const Case cases[] = {
      {"no file", nullptr, standard, false},
      {"not JSON", "{width: 3", standard, false},
      {"not an object", "[600, 800]", standard, false},
      {"wrong types", R"({"width": "wide", "height": 1.5, "fullscreen": 1})", standard, false},
      {"too small", R"({"width": 0, "height": -40})", WindowPlacement::kSmallest, false},
      {"too large", R"({"width": 99999999, "height": 700})", {WindowPlacement::kLargest.x, 700}, false},
      {"one side", R"({"height": 700, "fullscreen": true})", {standard.x, 700}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const auto file = folder / "window.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    if (c.text) std::ofstream(file) << c.text;
    LogCapture log;
    const WindowPlacement loaded = WindowPlacement::Load(file);
    EXPECT_EQ(loaded.size, c.size);
    EXPECT_EQ(loaded.fullscreen, c.fullscreen);
  }
}

TEST(WindowPlacementTest, APositionIsKeptWithTheSize) {
  TempFolder folder;
  const auto file = folder / "window.json";
  // The extra parentheses keep the macro from splitting its argument at the commas inside the
  // braces. A negative x is valid: a display may lie left of the main one.
  ASSERT_TRUE((WindowPlacement{{600, 900}, false, glm::ivec2{-1200, 40}}.Save(file)));
  EXPECT_EQ(WindowPlacement::Load(file).position, glm::ivec2(-1200, 40));
  std::ofstream(file) << R"({"width": 600, "height": 900, "x": 99999999999, "y": -99999999999})";
  // Numbers too big for an int are clamped to 16777216 either way, not wrapped or dropped.
  EXPECT_EQ(WindowPlacement::Load(file).position, glm::ivec2(1 << 24, -(1 << 24))) << "kept within reach of sums";
  std::ofstream(file) << R"({"width": 600, "height": 900, "x": 10})";
  EXPECT_EQ(WindowPlacement::Load(file).position, std::nullopt) << "one coordinate is no position";
}

// What a kept placement becomes on the displays there are now: never larger than the
// display's usable area, never off every display.
TEST(WindowPlacementTest, FitToBringsTheWindowOntoADisplay) {
  using engine::DisplayArea;
  // A laptop screen with a panel on top, and a second screen to its left.
  const std::vector<DisplayArea> two = {{{0, 32}, {1920, 1048}}, {{-1280, 0}, {1280, 1024}}};
  struct Case {
    const char* name;
    WindowPlacement kept;
    std::vector<DisplayArea> displays;
    WindowPlacement fitted;
  };
  // In these cases a window whose top-left corner lies in an area is shrunk to that area and
  // pushed inside it: at (1800, 900) it moves to 1920 - 540 = 1380 and 1080 - 960 = 120. If the
  // corner lies in no area, it is centred on the first display, at (1920 - 540) / 2 = 690 and 32 +
  // (1048 - 960) / 2 = 76. So (300, 0), above the usable top of 32, is centred too.
  const Case cases[] = {
      {"fits as it is", {{540, 960}, false, glm::ivec2{100, 60}}, two, {{540, 960}, false, glm::ivec2{100, 60}}},
      {"huge and centred", {{100000, 100000}, false, std::nullopt}, two, {{1920, 1048}, false, std::nullopt}},
      {"huge at a place", {{100000, 100000}, false, glm::ivec2{10, 40}}, two, {{1920, 1048}, false, glm::ivec2{0, 32}}},
      {"on the second screen", {{540, 2000}, false, glm::ivec2{-1000, 10}}, two,
       {{540, 1024}, false, glm::ivec2{-1000, 0}}},
      {"hanging off the edge", {{540, 960}, false, glm::ivec2{1800, 900}}, two,
       {{540, 960}, false, glm::ivec2{1380, 120}}},
      {"off every display", {{540, 960}, false, glm::ivec2{50000, -50000}}, two,
       {{540, 960}, false, glm::ivec2{690, 76}}},
      {"under the panel, off every display", {{540, 960}, false, glm::ivec2{300, 0}}, two,
       {{540, 960}, false, glm::ivec2{690, 76}}},
      {"a display smaller than the smallest window", {{540, 960}, true, glm::ivec2{0, 0}}, {{{0, 0}, {200, 300}}},
       {{200, 300}, true, glm::ivec2{0, 0}}},
      {"no display known", {{100000, 100000}, false, glm::ivec2{50000, 50000}}, {},
       {{100000, 100000}, false, glm::ivec2{50000, 50000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With no position kept, only the size is fitted and the position stays empty. With no
    // displays nothing changes, and the fullscreen flag passes through in every case.
    const WindowPlacement fitted = c.kept.FitTo(c.displays);
    EXPECT_EQ(fitted.size, c.fitted.size);
    EXPECT_EQ(fitted.position, c.fitted.position);
    EXPECT_EQ(fitted.fullscreen, c.fitted.fullscreen);
  }
}

}  // namespace
