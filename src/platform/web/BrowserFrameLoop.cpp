// The frame loop in the browser: the page's animation-frame callback runs each frame (a
// loop of the program's own would never let the page paint). RunFrameLoop hands the loop
// over and does not return; the caller's locals stay alive, as the stack is not unwound.

#include <SDL.h>
#include <emscripten.h>
#include <spdlog/spdlog.h>

#include "platform/Engine.h"
#include "platform/FrameLoop.h"
#include "platform/Window.h"
#include "platform/ads/AppStateEventNotifier.h"

namespace engine {
namespace {

struct BrowserLoop {
  Engine& engine;
  Window& window;
  Uint64 last = SDL_GetPerformanceCounter();
  double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
};

// A tab left in the background gets no frames; its first one back is not one long step.
constexpr double kLongestStepSeconds = 0.25;

void Frame(void* arg) {
  auto& loop = *static_cast<BrowserLoop*>(arg);
  loop.window.PumpEvents();
  const Uint64 now = SDL_GetPerformanceCounter();
  const double step = std::min(kLongestStepSeconds, static_cast<double>(now - loop.last) / loop.frequency);
  loop.last = now;
  loop.engine.Frame(static_cast<float>(step));
}

}  // namespace

LoopEnd RunFrameLoop(Engine& engine, Window* window, const LoopOptions& options) {
  engine.clock().targetFrameRate = options.targetFrameRate;
  if (!window) {
    spdlog::error("RunFrameLoop: the browser runs the game in its canvas only");
    return LoopEnd::WindowClosed;
  }
  // Kept for the life of the page, as the loop is.
  static ads::AppStateFeed appState(engine, *window);
  static BrowserLoop loop{engine, *window};
  EM_ASM({ if (Module.onFirstFrameLoop) Module.onFirstFrameLoop(); });
  emscripten_set_main_loop_arg(Frame, &loop, 0, 1);
  return LoopEnd::QuitRequested;  // never reached: the browser owns the loop now
}

}  // namespace engine
