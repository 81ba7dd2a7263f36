// The safe area of the desktop: the whole screen, or the screen less the insets of the
// "safe_area_insets" setting.

#include <optional>
#include <string>

#include "shell/ShellFixture.h"
#include "platform/Engine.h"
#include "platform/LogCapture.h"
#include "platform/SafeArea.h"
#include "platform/Settings.h"

namespace {

using engine::ParseSafeAreaInsets;
using engine::Rect;
using engine::SafeAreaInsets;

TEST(SafeAreaInsetsText, ParsesFourWholeNonNegativeNumbers) {
  struct Case {
    const char* text;
    // Empty means that the text must be refused as a whole; no partial insets are returned.
    std::optional<SafeAreaInsets> insets;
  };
  // The order is left, top, right, bottom. Spaces around a number are accepted, but a missing,
  // extra, negative, fractional or non-numeric part refuses the text.
  const Case cases[] = {{"0,120,0,80", SafeAreaInsets{0, 120, 0, 80}},
                        {" 1, 2 ,3 , 4 ", SafeAreaInsets{1, 2, 3, 4}},
                        {"1,2,3", std::nullopt},
                        {"1,2,3,4,5", std::nullopt},
                        {"1,2,,4", std::nullopt},
                        {"-1,0,0,0", std::nullopt},
                        {"1.5,0,0,0", std::nullopt},
                        {"a,b,c,d", std::nullopt},
                        {"", std::nullopt}};
  for (const Case& c : cases) {
    const std::optional<SafeAreaInsets> parsed = ParseSafeAreaInsets(c.text);
    // Both sides must agree on being empty before anything is dereferenced; a refused text then
    // has no values to compare.
    ASSERT_EQ(parsed.has_value(), c.insets.has_value()) << '"' << c.text << '"';
    if (!parsed) continue;
    EXPECT_EQ(parsed->left, c.insets->left) << c.text;
    EXPECT_EQ(parsed->top, c.insets->top) << c.text;
    EXPECT_EQ(parsed->right, c.insets->right) << c.text;
    EXPECT_EQ(parsed->bottom, c.insets->bottom) << c.text;
  }
}

TEST(SafeAreaOfAScreen, CountsFromTheBottomLeftAndNeverGoesNegative) {
  EXPECT_EQ(engine::SafeAreaOf({1080, 2400}, {}), (Rect{{0, 0}, {1080, 2400}}));
  EXPECT_EQ(engine::SafeAreaOf({1080, 2400}, {0, 200, 0, 0}), (Rect{{0, 0}, {1080, 2200}}));
  // A Rect holds its corner and then its size. The bottom inset raises the corner to y 80, while
  // the top one only shortens the height: 2400 - 120 - 80 = 2200. The width is 1080 - 10 - 30 =
  // 1040.
  EXPECT_EQ(engine::SafeAreaOf({1080, 2400}, {10, 120, 30, 80}), (Rect{{10, 80}, {1040, 2200}}));
  // The insets add up to 160 of 100 pixels, so the width stops at 0 instead of -60 while the
  // corner stays at 80.
  EXPECT_EQ(engine::SafeAreaOf({100, 100}, {80, 0, 80, 0}), (Rect{{80, 0}, {0, 100}}));
}

using ScreenSafeAreaTest = ShellTest;

TEST_F(ScreenSafeAreaTest, FollowsTheScreenAndTheSetting) {
  SetScreen({1080, 2400});
  EXPECT_EQ(engine::ScreenSafeArea(), (Rect{{0, 0}, {1080, 2400}}));
  // The setting is looked up again on later calls, so a change shows at once.
  engine.settings().Set(engine::setting::SafeAreaInsets, "0,120,0,80");
  EXPECT_EQ(engine::ScreenSafeArea(), (Rect{{0, 80}, {1080, 2200}}));
  SetScreen({2400, 1080});
  // The insets belong to the screen's edges and do not turn with it: the new height of 1080 loses
  // the same 200 pixels.
  EXPECT_EQ(engine::ScreenSafeArea(), (Rect{{0, 80}, {2400, 880}}));
}

TEST_F(ScreenSafeAreaTest, ABadSettingIsLoggedOnceAndTheWholeScreenUsed) {
  SetScreen({1080, 1920});
  engine.settings().Set(engine::setting::SafeAreaInsets, "12,abc");
  LogCapture log;
  // Each call meets the same bad text, but only the first may log it.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(engine::ScreenSafeArea(), (Rect{{0, 0}, {1080, 1920}}));
  const std::string text = log.text();
  const auto first = text.find("ScreenSafeArea: setting 'safe_area_insets'");
  ASSERT_NE(first, std::string::npos) << text;
  // The search starts one past the first hit, so it finds only a second message.
  EXPECT_EQ(text.find("ScreenSafeArea", first + 1), std::string::npos) << "logged more than once: " << text;
}

}  // namespace
