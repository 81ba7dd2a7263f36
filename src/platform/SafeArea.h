#pragma once
// The screen's safe area: the part that no notch, rounded corner or system bar covers, in
// drawable pixels counted from the bottom-left corner (y up). A desktop window has none of
// these, so the safe area is the whole screen unless the setting "safe_area_insets" gives
// insets; that lets a phone's layout be tried on the desktop and in tests.

#include <optional>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/ui/Rect.h"

namespace engine {

struct SafeAreaInsets {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// Four whole, non-negative numbers separated by commas (spaces allowed); nullopt
// otherwise. Pure, callable from anywhere.
std::optional<SafeAreaInsets> ParseSafeAreaInsets(std::string_view text);

// The safe area of a screen of `pixels` with `insets`; insets wider than the screen leave
// an empty area at the inner edge rather than a negative one.
Rect SafeAreaOf(glm::ivec2 pixels, const SafeAreaInsets& insets);

// The safe area of the current screen (the render module's, else the reference phone),
// with the insets of the current engine's settings. An insets text that does not parse is
// logged once and dropped for the rest of the run, so per-frame readers stay quiet.
// Needs a current engine.
Rect ScreenSafeArea();

}  // namespace engine
