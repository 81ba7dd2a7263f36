#include "platform/Assert.h"

#include <spdlog/spdlog.h>

#include <cstdio>
#include <cstdlib>

namespace engine {

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
  if (!kAssertsAbort) {
    spdlog::error("{}:{}: invariant broken ({}): {}", file, line, condition, message);
    return;
  }
  // Straight to stderr as well, whatever the logger's sinks: the process ends here.
  spdlog::critical("{}:{}: invariant broken ({}): {}", file, line, condition, message);
  spdlog::default_logger()->flush();
  std::fprintf(stderr, "%s:%d: invariant broken (%s): %s\n", file, line, condition, message);
  std::abort();
}

}  // namespace engine
