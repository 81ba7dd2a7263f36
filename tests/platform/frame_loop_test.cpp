// The headless frame loop: the same Engine::Frame on a fixed step, up to a frame or
// simulated-time limit, whichever comes first.

#include "LogCapture.h"
#include "platform/Engine.h"
#include "platform/FrameLoop.h"

#include <gtest/gtest.h>

namespace {

using engine::LoopEnd;
using engine::LoopOptions;

TEST(FrameLoop, HeadlessStopsAtTheFirstLimitReached) {
  struct Case {
    LoopOptions options;
    LoopEnd end;
    std::uint64_t frames;
  };
  // A time limit ends the loop after maxSeconds / fixedStep frames: 1.0 / 0.25 is 4, and 10 s at
  // 1/60 is 600, enough steps for rounding to show as a frame too many or too few. The last two
  // rows set both limits, and each limit comes first once.
  const Case cases[] = {
      {{.maxFrames = 10}, LoopEnd::FrameLimit, 10},
      {{.maxSeconds = 1.0, .fixedStep = 0.25f}, LoopEnd::TimeLimit, 4},
      {{.maxSeconds = 10.0, .fixedStep = 1.0f / 60.0f}, LoopEnd::TimeLimit, 600},
      {{.maxFrames = 3, .maxSeconds = 1.0, .fixedStep = 0.25f}, LoopEnd::FrameLimit, 3},
      {{.maxFrames = 30, .maxSeconds = 0.1, .fixedStep = 0.02f}, LoopEnd::TimeLimit, 5},
  };
  for (const Case& c : cases) {
    engine::Engine engine;
    EXPECT_EQ(engine::RunFrameLoop(engine, nullptr, c.options), c.end);
    EXPECT_EQ(engine.clock().frameCount, c.frames);
    EXPECT_NEAR(engine.clock().unscaledTime, c.frames * c.options.fixedStep, 1e-4);
  }
}

TEST(FrameLoop, ANonPositiveStepIsReplacedByOneSixtieth) {
  LogCapture log;
  engine::Engine engine;
  // Six frames of 1/60 s make 0.1 s. A step of zero taken as given would leave the clock at 0.
  engine::RunFrameLoop(engine, nullptr, {.maxFrames = 6, .fixedStep = 0.0f});
  EXPECT_NEAR(engine.clock().unscaledTime, 0.1, 1e-5);
  EXPECT_NE(log.text().find("RunFrameLoop"), std::string::npos);
}

}  // namespace
