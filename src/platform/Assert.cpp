/*
 * These functions do the reporting behind the macros in Assert.h, and a missing reference takes
 * the same fatal path as a broken invariant where checks abort.
 */
#include "platform/Assert.h"

#include <spdlog/spdlog.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Engine.h"

namespace engine {

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
  if (!kAssertsAbort) {
    spdlog::error("{}:{}: invariant broken ({}): {}", file, line, condition, message);
    return;
  }
  // Straight to stderr as well, whatever the logger's sinks: the process ends here.
  spdlog::critical("{}:{}: invariant broken ({}): {}", file, line, condition, message);
  // std::abort runs no destructors or exit handlers, so log lines still buffered would be lost
  // without this flush.
  spdlog::default_logger()->flush();
  std::fprintf(stderr, "%s:%d: invariant broken (%s): %s\n", file, line, condition, message);
  std::abort();
}

bool WiringMissing(const char* component, const char* field, const char* file, int line) {
  const std::string what = std::string(component) + "." + field;
  if (kAssertsAbort) {
    const std::string message = what + " was not handed in by the scene builder";
    AssertFailed(field, message.c_str(), file, line);
  }
  // The notice key holds component and field, as in "wiring CountDownTimer.hud", so two missing
  // fields warn separately. With no current engine nothing remembers earlier notices, and each
  // call warns.
  if (!Engine::HasCurrent() || Engine::Current().FirstNotice("wiring " + what))
    spdlog::warn("{}:{}: {} was not handed in by the scene builder; what needs it is skipped", file, line, what);
  return false;
}

}  // namespace engine
