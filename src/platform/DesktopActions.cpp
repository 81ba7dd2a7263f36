/*
 * Opens addresses through SDL and shares text by putting it on the clipboard. Both actions need
 * SDL's video subsystem to be initialised, and both report failure by logging and returning false.
 */
#include <SDL.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/SystemActions.h"

namespace engine {
namespace {

// Whether some program could open an address here at all.
bool HasUrlHandler() {
#if defined(__linux__) && !defined(__ANDROID__)
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string_view rest(path);
  // Takes PATH one folder at a time: "/usr/bin:/bin" gives "/usr/bin", then "/bin", where no colon
  // is left and the loop ends. Empty entries are skipped.
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    std::error_code error;
    // The overload taking an error_code yields false for a folder that cannot be examined, where
    // the other would throw and end the search.
    if (!folder.empty() && std::filesystem::exists(std::filesystem::path(folder) / "xdg-open", error)) return true;
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return false;
#else
  // Elsewhere the result of SDL_OpenURL alone decides.
  return true;
#endif
}

}  // namespace

bool DesktopActions::OpenUrl(const std::string& url) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !HasUrlHandler()) {
    spdlog::info("DesktopActions::OpenUrl: no program here opens addresses (install xdg-utils); not opened: {}", url);
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    spdlog::warn("DesktopActions::OpenUrl: {} was not opened: {}", url, SDL_GetError());
    return false;
  }
  spdlog::info("DesktopActions::OpenUrl: opened {}", url);
  return true;
}

bool DesktopActions::Share(const std::string& text) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_SetClipboardText(text.c_str()) != 0) {
    spdlog::info("DesktopActions::Share: the clipboard is not available ({}); not shared", SDL_GetError());
    return false;
  }
  return true;
}

std::unique_ptr<SystemActionsBackend> PlatformActions() { return std::make_unique<DesktopActions>(); }

}  // namespace engine
