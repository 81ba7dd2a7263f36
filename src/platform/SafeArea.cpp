/*
 * Turns the inset setting into a rectangle inside the current screen. ScreenSafeArea reads the
 * text and parses it, then SafeAreaOf subtracts the insets from the drawable size. Empty text
 * skips the parser and leaves all insets at zero.
 */
#include "platform/SafeArea.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/Engine.h"
#include "platform/Settings.h"
#include "platform/ui/Canvas.h"

namespace engine {
namespace {

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::optional<int> Inset(std::string_view field) {
  field = Trimmed(field);
  int value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // The end check refuses trailing characters, so "12px" gives nullopt although from_chars reads
  // 12. A number too large for int fails through the error code.
  if (field.empty() || error != std::errc() || end != field.data() + field.size() || value < 0) return std::nullopt;
  return value;
}

}  // namespace

std::optional<SafeAreaInsets> ParseSafeAreaInsets(std::string_view text) {
  int values[4];
  for (int i = 0; i < 4; ++i) {
    const std::size_t comma = text.find(',');
    // A comma must follow the first three fields and not the fourth: "0,47,0" fails at i = 2 and
    // "1,2,3,4,5" at i = 3.
    if ((comma == std::string_view::npos) != (i == 3)) return std::nullopt;
    const std::optional<int> value = Inset(text.substr(0, comma));
    if (!value) return std::nullopt;
    values[i] = *value;
    if (comma != std::string_view::npos) text.remove_prefix(comma + 1);
  }
  return SafeAreaInsets{values[0], values[1], values[2], values[3]};
}

Rect SafeAreaOf(glm::ivec2 pixels, const SafeAreaInsets& insets) {
  // Only the size is clamped, not the origin. 1080x1920 pixels with top 100 and bottom 60 give
  // height 1760 from y = 60; a width of 100 with left 80 and right 40 gives width 0 at x = 80.
  const int width = std::max(0, pixels.x - insets.left - insets.right);
  const int height = std::max(0, pixels.y - insets.top - insets.bottom);
  return {{static_cast<float>(insets.left), static_cast<float>(insets.bottom)},
          {static_cast<float>(width), static_cast<float>(height)}};
}

Rect ScreenSafeArea() {
  Settings& settings = Engine::Current().settings();
  const std::string text = settings.GetString(setting::SafeAreaInsets);
  SafeAreaInsets insets;
  if (!text.empty()) {
    if (const std::optional<SafeAreaInsets> parsed = ParseSafeAreaInsets(text)) {
      insets = *parsed;
    } else {
      spdlog::warn("ScreenSafeArea: setting '{}' is not \"left,top,right,bottom\" in whole pixels; "
                   "using the whole screen for this run",
                   setting::SafeAreaInsets);
      settings.Set(setting::SafeAreaInsets, "");
    }
  }
  return SafeAreaOf(CurrentScreen().pixels, insets);
}

}  // namespace engine
