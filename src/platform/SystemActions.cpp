#include "platform/SystemActions.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/Utf8.h"

namespace engine {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
           return std::tolower(static_cast<unsigned char>(c)) == lower;
         });
}

// Whether some program could open an address here at all.
bool HasUrlHandler() {
#if defined(__linux__) && !defined(__ANDROID__)
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string_view rest(path);
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    std::error_code error;
    if (!folder.empty() && std::filesystem::exists(std::filesystem::path(folder) / "xdg-open", error)) return true;
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return false;
#else
  return true;
#endif
}

}  // namespace

SystemActions::SystemActions(std::unique_ptr<SystemActionsBackend> backend) : backend_(std::move(backend)) {}

SystemActions* SystemActions::Find() {
  return Engine::HasCurrent() ? Engine::Current().GetModule<SystemActions>() : nullptr;
}

bool SystemActions::IsOpenable(std::string_view url) {
  const bool scheme = StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "http://") ||
                      StartsWithNoCase(url, "mailto:");
  return scheme && std::all_of(url.begin(), url.end(), [](char c) { return c > 0x20 && c < 0x7F; });
}

bool SystemActions::OpenUrl(std::string_view url) {
  if (!IsOpenable(url)) {
    spdlog::warn("SystemActions::OpenUrl: refused '{}': only escaped http, https and mailto addresses are opened",
                 EscapeBadUtf8(url.substr(0, 200)));
    return false;
  }
  if (!backend_) {
    spdlog::info("SystemActions::OpenUrl: nothing here opens addresses (headless); not opened: {}", url);
    return false;
  }
  return backend_->OpenUrl(std::string(url));
}

bool SystemActions::Share(std::string_view text) {
  if (FirstBadUtf8(text)) {
    spdlog::warn("SystemActions::Share: refused a text that is not UTF-8");
    return false;
  }
  if (!backend_) {
    spdlog::info("SystemActions::Share: nothing here takes a shared text (headless); not shared");
    return false;
  }
  return backend_->Share(std::string(text));
}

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

}  // namespace engine
