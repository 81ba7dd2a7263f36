#pragma once
// The program's frame loop. Windowed, it pumps the window's events, measures the real
// frame time and, when vsync is off, holds each frame to the target rate. Headless, it
// runs the very same Engine::Frame on a fixed step as fast as it can.

#include <cstdint>

namespace engine {

class Engine;
class Window;

struct LoopOptions {
  std::uint64_t maxFrames = 0;      // 0: no limit
  double maxSeconds = 0;            // headless: simulated seconds; windowed: wall seconds; 0: no limit
  int targetFrameRate = 60;         // the clock's initial target (windowed, vsync off)
  float fixedStep = 1.0f / 60.0f;   // headless frame length in seconds
};

enum class LoopEnd { FrameLimit, TimeLimit, WindowClosed, QuitRequested };

// Runs frames of `engine` until a limit is reached, the window is closed or the engine
// was asked to quit. `window`
// null means headless. A headless loop without limits runs until the process is ended.
// Bad options (a non-positive step) are corrected with a log line.
LoopEnd RunFrameLoop(Engine& engine, Window* window, const LoopOptions& options);

}  // namespace engine
