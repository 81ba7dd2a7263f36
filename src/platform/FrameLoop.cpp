#include "platform/FrameLoop.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "platform/Engine.h"
#include "platform/Window.h"
#include "platform/ads/AppStateEventNotifier.h"

namespace engine {
namespace {

// SDL_Delay may oversleep by a scheduler tick; the last stretch before a deadline is
// spent polling the high-resolution counter instead.
constexpr double kSpinMilliseconds = 2.0;

class FramePacer {
 public:
  FramePacer() : frequency_(SDL_GetPerformanceFrequency()), deadline_(SDL_GetPerformanceCounter()) {}

  // Sleeps until the current frame's deadline at `framesPerSecond` (0: no wait). A late
  // frame is not made up for: the next deadline counts from now, so a stall is not
  // followed by a burst.
  void Wait(int framesPerSecond) {
    period_ = framesPerSecond > 0 ? frequency_ / static_cast<Uint64>(framesPerSecond) : 0;
    if (period_ == 0) return;
    Uint64 now = SDL_GetPerformanceCounter();
    if (now < deadline_) {
      const double remainingMs = static_cast<double>(deadline_ - now) * 1000.0 / static_cast<double>(frequency_);
      if (remainingMs > kSpinMilliseconds) SDL_Delay(static_cast<Uint32>(remainingMs - kSpinMilliseconds));
      while ((now = SDL_GetPerformanceCounter()) < deadline_) {
      }
    }
    deadline_ += period_;
    if (deadline_ < now) deadline_ = now + period_;
  }

 private:
  Uint64 frequency_;
  Uint64 period_ = 0;
  Uint64 deadline_;
};

LoopEnd RunHeadless(Engine& engine, const LoopOptions& o) {
  float step = o.fixedStep;
  if (!(step > 0.0f)) {
    spdlog::warn("RunFrameLoop: fixed step {} refused; using 1/60 s", step);
    step = 1.0f / 60.0f;
  }
  for (std::uint64_t frame = 0;; ++frame) {
    if (o.maxFrames > 0 && frame >= o.maxFrames) return LoopEnd::FrameLimit;
    // Step count times step, not a running sum, so long runs do not drift; a limit within
    // a thousandth of a step counts as reached, as the float step is not exact.
    if (o.maxSeconds > 0 && static_cast<double>(frame) * step >= o.maxSeconds - step * 1e-3)
      return LoopEnd::TimeLimit;
    engine.Frame(step);
    if (engine.quitRequested()) return LoopEnd::QuitRequested;
  }
}

LoopEnd RunWindowed(Engine& engine, Window& window, const LoopOptions& o) {
  // Focus and minimise tell the advertising SDK that the app left or came back.
  const ads::AppStateFeed appState(engine, window);
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 start = SDL_GetPerformanceCounter();
  Uint64 last = start;
  FramePacer pacer;
  for (std::uint64_t frame = 0;; ++frame) {
    if (o.maxFrames > 0 && frame >= o.maxFrames) return LoopEnd::FrameLimit;
    window.PumpEvents();
    if (window.quitRequested()) return LoopEnd::WindowClosed;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (o.maxSeconds > 0 && static_cast<double>(now - start) / frequency >= o.maxSeconds) return LoopEnd::TimeLimit;
    engine.Frame(static_cast<float>(static_cast<double>(now - last) / frequency));
    last = now;
    if (engine.quitRequested()) return LoopEnd::QuitRequested;
    if (!window.vsync()) pacer.Wait(engine.clock().targetFrameRate);
  }
}

}  // namespace

LoopEnd RunFrameLoop(Engine& engine, Window* window, const LoopOptions& options) {
  engine.clock().targetFrameRate = options.targetFrameRate;
  return window ? RunWindowed(engine, *window, options) : RunHeadless(engine, options);
}

}  // namespace engine
