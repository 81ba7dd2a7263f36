/*
 * Passes links and shared text to the engine's system actions and turns the result into a toast
 * and a return value. A missing module counts as a failure, and a null toast drops only the
 * message.
 */
#include "shell/SystemLinks.h"

#include <spdlog/spdlog.h>

#include <string>

#include "platform/SystemActions.h"
#include "shell/ToastManager.h"

namespace {

void Tell(ToastManager* toast, std::string_view message) {
  if (toast) toast->ShowToast(std::string(message), kLinkToastSeconds);
}

engine::SystemActions* System() {
  engine::SystemActions* system = engine::SystemActions::Find();
  if (!system) spdlog::info("SystemLinks: the engine has no system actions module; add one at start-up");
  return system;
}

}  // namespace

bool OpenLink(std::string_view url, ToastManager* toast) {
  engine::SystemActions* system = System();
  const bool opened = system && system->OpenUrl(url);
  // Success stays silent here, whereas ShareText reports both outcomes.
  if (!opened) Tell(toast, kCannotOpenMessage);
  return opened;
}

bool ShareText(std::string_view text, ToastManager* toast) {
  engine::SystemActions* system = System();
  // The null test comes first, so Share is called only on a module that exists.
  const bool shared = system && system->Share(text);
  Tell(toast, shared ? kSharedMessage : kCannotShareMessage);
  return shared;
}
