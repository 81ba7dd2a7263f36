#pragma once
// A screen that shows every widget of the user-interface toolkit as the game uses them:
// a top bar with counters, a profile card with a name field and switches, progress bars
// and a timer, a scrolling leaderboard, buttons in every state, a booster bar and a toast.
// Run it with --scene ui-gallery.

#include <string_view>

namespace engine {
class SceneManager;
}

inline constexpr std::string_view kUiGallerySceneName = "ui-gallery";
// The same gallery opened on its page of popup animations (the settings button of the
// widget page leads there too).
inline constexpr std::string_view kPopupGallerySceneName = "popup-gallery";

void RegisterUiGalleryScene(engine::SceneManager& scenes);
