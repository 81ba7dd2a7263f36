#pragma once
// What the game hands to the system: a web or mail address to open in the player's
// browser or mail application, and a text to share. A backend does the work; the desktop
// one opens addresses through SDL (xdg-open and the like) and shares by putting the text
// on the clipboard. Headless there is no backend: every request is refused with one log
// line, and the caller tells the player.
//
// Only "http:", "https:" and "mailto:" addresses of printable ASCII are handed on (escape
// the rest first): an address read from settings or the store can never name a local
// file, another program's scheme, or something a handler would take for an option.

#include <memory>
#include <string>
#include <string_view>

#include "platform/Engine.h"

namespace engine {

class SystemActionsBackend {
 public:
  virtual ~SystemActionsBackend() = default;
  // Whether the system took `url` (checked already) or `text` (valid UTF-8).
  virtual bool OpenUrl(const std::string& url) = 0;
  virtual bool Share(const std::string& text) = 0;
};

class SystemActions final : public EngineModule {
 public:
  // `backend` may be null (headless): then nothing is opened or shared.
  explicit SystemActions(std::unique_ptr<SystemActionsBackend> backend);

  // The module of the current engine, or null.
  static SystemActions* Find();

  // Whether `url` may be handed to the system (see above).
  static bool IsOpenable(std::string_view url);
  // True when the system took it; otherwise false with one log line naming why.
  bool OpenUrl(std::string_view url);
  bool Share(std::string_view text);

 private:
  std::unique_ptr<SystemActionsBackend> backend_;
};

// The desktop's actions: SDL_OpenURL and the clipboard. Needs SDL's video subsystem (a
// window); on Linux also xdg-open on the PATH, without which nothing could open an
// address and the request is refused rather than lost unseen.
class DesktopActions final : public SystemActionsBackend {
 public:
  bool OpenUrl(const std::string& url) override;
  bool Share(const std::string& text) override;
};

// The actions of the platform this build is for: DesktopActions, or in a page the
// browser's (a new tab for an address, its clipboard for a text).
std::unique_ptr<SystemActionsBackend> PlatformActions();

}  // namespace engine
