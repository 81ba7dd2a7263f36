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
    if (c.text) std::ofstream(file) << c.text;
    LogCapture log;
    const WindowPlacement loaded = WindowPlacement::Load(file);
    EXPECT_EQ(loaded.size, c.size);
    EXPECT_EQ(loaded.fullscreen, c.fullscreen);
  }
}

}  // namespace
