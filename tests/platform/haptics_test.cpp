// The haptics module hands each request to its backend with the real time and logs it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/Haptics.h"
#include "platform/LogCapture.h"
#include "support/EngineFixture.h"

namespace {

using ::testing::HasSubstr;

// One Play call as the backend received it.
struct Played {
  engine::HapticKind kind;
  double at;
};

// The module owns its backend, so the test cannot keep the recordings inside it. They go to the
// test's own variables by reference, which must outlive every frame and Play call.
class RecordingBackend : public engine::HapticsBackend {
 public:
  explicit RecordingBackend(std::vector<Played>& played, int& ticks) : played_(played), ticks_(ticks) {}
  void Play(engine::HapticKind kind, double realSeconds) override { played_.push_back({kind, realSeconds}); }
  void Tick(double) override { ++ticks_; }

 private:
  std::vector<Played>& played_;
  int& ticks_;
};

TEST_F(EngineTest, HapticsForwardsToItsBackendAndLogsEachRequest) {
  std::vector<Played> played;
  int ticks = 0;
  auto& haptics = engine.AddModule(
      std::make_unique<engine::Haptics>(engine.clock(), std::make_unique<RecordingBackend>(played, ticks)));
  // These frames move the clock off zero, so a backend handed a constant 0 would fail below. They
  // also give the three ticks counted there.
  Frames(3);
  LogCapture captured;
  haptics.Play(engine::HapticKind::MediumImpact);
  haptics.Play(engine::HapticKind::Warning);

  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].kind, engine::HapticKind::MediumImpact);
  EXPECT_EQ(played[1].kind, engine::HapticKind::Warning);
  // Exact comparison holds because no frame runs between Play and this check.
  EXPECT_DOUBLE_EQ(played[1].at, engine.clock().unscaledTime);
  EXPECT_EQ(ticks, 3);
  EXPECT_THAT(captured.text(), HasSubstr("debug Haptics: medium impact"));
  EXPECT_THAT(captured.text(), HasSubstr("debug Haptics: warning"));
}

TEST_F(EngineTest, HapticsWithoutABackendOnlyLogs) {
  auto& haptics = engine.AddModule(std::make_unique<engine::Haptics>(engine.clock(), nullptr));
  LogCapture captured;
  haptics.Play(engine::HapticKind::Warning);
  // The frame makes the module go through its per-frame work with no backend as well.
  Frames(1);
  EXPECT_THAT(captured.text(), HasSubstr("Haptics: warning"));
}

}  // namespace
