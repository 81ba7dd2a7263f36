/*
 * Checks what is to be opened or shared, then passes it to the backend if there is one. The check
 * comes first, so a run without a backend still reports a bad address or text as such. The
 * requests return false both for a refusal here and for one by the backend.
 */
#include "platform/SystemActions.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>

#include "platform/Utf8.h"

namespace engine {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
           return std::tolower(static_cast<unsigned char>(c)) == lower;
         });
}

}  // namespace

SystemActions::SystemActions(std::unique_ptr<SystemActionsBackend> backend) : backend_(std::move(backend)) {}

SystemActions* SystemActions::Find() {
  return Engine::HasCurrent() ? Engine::Current().GetModule<SystemActions>() : nullptr;
}

bool SystemActions::IsOpenable(std::string_view url) {
  const bool scheme = StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "http://") ||
                      StartsWithNoCase(url, "mailto:");
  // Spaces and control characters fail the lower bound. Bytes from 0x80 up fail whether char is
  // signed, when they are negative, or unsigned, when they exceed the upper bound.
  return scheme && std::all_of(url.begin(), url.end(), [](char c) { return c > 0x20 && c < 0x7F; });
}

bool SystemActions::OpenUrl(std::string_view url) {
  if (!IsOpenable(url)) {
    // The address is cut before it is escaped, because the cut at 200 bytes can split a character.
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

}  // namespace engine
