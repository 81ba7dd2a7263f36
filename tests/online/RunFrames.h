#pragma once
// Steps a headless engine on a fixed step until something has happened, letting the
// network work between frames so a frame limit, not a clock, bounds the wait.

#include <chrono>
#include <functional>

#include "platform/Engine.h"
#include "platform/net/HttpClient.h"

// Runs frames of `step` until `done` holds or `frameLimit` frames have run; whether it held.
inline bool RunFramesUntil(engine::Engine& engine, const std::function<bool()>& done, int frameLimit = 3000,
                           float step = 0.02f) {
  engine::HttpClient* http = engine.GetModule<engine::HttpClient>();
  for (int i = 0; i < frameLimit && !done(); ++i) {
    if (http) http->AwaitActivity(std::chrono::milliseconds(10));
    engine.Frame(step);
  }
  return done();
}
