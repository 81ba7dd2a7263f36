#include "platform/ads/AppStateEventNotifier.h"

#include <SDL.h>

#include "platform/Engine.h"
#include "platform/ads/MobileAds.h"

namespace engine::ads {

// Only where the frame's events leave the app counts: a window being mapped loses and
// gains focus within one frame, and that is no trip to the background.
void AppStateEventNotifier::Deliver() {
  if (posted_.empty()) return;
  const AppState last = posted_.back();
  posted_.clear();
  if (last == state_) return;
  state_ = last;
  AppStateChanged.Invoke(last);
}

std::optional<AppState> AppStateOf(const SDL_Event& event) {
  switch (event.type) {
    case SDL_APP_DIDENTERBACKGROUND:
      return AppState::Background;
    case SDL_APP_DIDENTERFOREGROUND:
      return AppState::Foreground;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          return AppState::Background;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          return AppState::Foreground;
        default:
          return std::nullopt;
      }
    default:
      return std::nullopt;
  }
}

AppStateFeed::AppStateFeed(Engine& engine, Window& window)
    : window_(window), listener_(window.AddEventListener([&engine](const SDL_Event& event) {
        const std::optional<AppState> state = AppStateOf(event);
        if (!state) return;
        if (MobileAds* sdk = engine.GetModule<MobileAds>()) sdk->appState().Post(*state);
      })) {}

AppStateFeed::~AppStateFeed() { window_.RemoveEventListener(listener_); }

}  // namespace engine::ads
