#pragma once
// The app-state notifier of the advertising SDK: tells subscribers when the app goes to
// the background or comes back to the foreground. On the desktop the window's focus and
// minimise events stand for the phone's app switches (AppStateFeed below); tests post
// states directly. A state is reported only when it differs from the current one, at the
// SDK's next frame start.

#include <optional>
#include <vector>

#include "platform/Window.h"
#include "platform/ads/AdTypes.h"
#include "platform/ui/UiEvent.h"

namespace engine {
class Engine;
}

namespace engine::ads {

class AppStateEventNotifier {
 public:
  // Called with the new state on each change, in the order subscribed.
  UiEvent<AppState> AppStateChanged;

  AppState state() const { return state_; }
  // Queues a state; it is reported at the next Deliver.
  void Post(AppState state) { posted_.push_back(state); }
  // Reports the last posted state when it differs from the current one. Called by the SDK
  // module once a frame.
  void Deliver();

 private:
  AppState state_ = AppState::Foreground;
  std::vector<AppState> posted_;
};

// The app state an SDL event stands for: focus lost, minimised, hidden or an app that
// entered the background (phones) is Background; focus gained, restored, shown or entered
// the foreground is Foreground; other events stand for none.
std::optional<AppState> AppStateOf(const SDL_Event& event);

// For its lifetime, posts the app states of `window`'s events to the notifier of the
// advertising SDK module of `engine`, when that module exists. The frame loop holds one.
class AppStateFeed {
 public:
  AppStateFeed(Engine& engine, Window& window);
  ~AppStateFeed();
  AppStateFeed(const AppStateFeed&) = delete;
  AppStateFeed& operator=(const AppStateFeed&) = delete;

 private:
  Window& window_;
  EventListenerId listener_;
};

}  // namespace engine::ads
