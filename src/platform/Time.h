#pragma once
// Frame timing. The engine owns one FrameClock; game code reads it through Time's static
// accessors, which go to the current engine.

#include <cstdint>

namespace engine {

struct FrameClock {
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 0.1f;   // a longer frame (a stall, a debugger) counts as this long
  // Frames per second the windowed loop holds to when vsync is off; 0: as fast as it can.
  // Game code may change it at any time (the level picks a tier for the device).
  int targetFrameRate = 60;

  float deltaTime = 0.0f;          // scaled; the fixed step inside FixedUpdate
  float unscaledDeltaTime = 0.0f;
  double time = 0.0;               // scaled seconds since start
  double unscaledTime = 0.0;       // real seconds since start
  double fixedTime = 0.0;
  std::uint64_t frameCount = 0;
  bool inFixedStep = false;
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static double time();
  static double unscaledTime();
  static double realtimeSinceStartup() { return unscaledTime(); }
  static float timeScale();
  static void SetTimeScale(float scale);
  static std::uint64_t frameCount();
};

}  // namespace engine
