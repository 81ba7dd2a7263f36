// What the level set-up does beyond building the board: the level label, the hard-level
// banner, a single box with nothing waiting, the frame-rate tier and the level-start event.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "PlankLevel.h"
#include "PuzzleFixture.h"
#include "platform/Device.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Text.h"

namespace {

// Plays small levels built by PlankLevel, then reads what the set-up left behind, both on the live
// objects and in the event log on disk. The constructor adds the analytics module, pointed at this
// fixture's own folder, before a test body plays its level, so that the start event lands where
// the test can read it.
class LevelSetupTest : public PuzzleTest {
 protected:
  LevelSetupTest() { engine.AddModule(std::make_unique<engine::Analytics>(data.path())); }

  TempFolder data;
};

TEST_F(LevelSetupTest, LabelShowsTheStoredLevelAndTheStartIsReported) {
  PlayLevelText(PlankLevel({{"Red"}}, {{"Red"}, {"Red"}}));
  // The label counts from one, while the event checked below reports the same level as 0.
  EXPECT_EQ(Game().LevelNO->text(), "Level 1");
  EXPECT_EQ(Board().WaitingSlots, nullptr) << "one box: none waits";
  std::ifstream events(data / "analytics.jsonl");
  std::string line;
  // Only the first line is read, so level_start has to be the first event logged.
  ASSERT_TRUE(std::getline(events, line));
  const nlohmann::json event = nlohmann::json::parse(line);
  EXPECT_EQ(event["name"], "level_start");
  EXPECT_EQ(event["params"], nlohmann::json({{"level_number", 0}}));
  // The expected tier is worked out from the running machine's own figures, so the check holds on
  // any hardware.
  const engine::FrameRateTier tier =
      engine::PickFrameRateTier(engine::ProcessorCount(), engine::MaxTextureSize(), engine::SystemMemoryMB());
  EXPECT_EQ(engine.clock().targetFrameRate, tier.targetFrameRate);
}

TEST_F(LevelSetupTest, HardLevelShowsItsBannerForTwoSeconds) {
  nlohmann::json level = nlohmann::json::parse(PlankLevel({{"Red"}}, {{"Red"}, {"Red"}}));
  level["ishardlevel"] = true;
  PlayLevelText(level.dump());
  EXPECT_TRUE(Board().hardlevelscreen->activeSelf());
  // The banner must still be up after 95 frames and gone after 105, which leaves it a window of
  // ten frames to hide in.
  Frames(95);
  EXPECT_TRUE(Board().hardlevelscreen->activeSelf());
  Frames(10);
  EXPECT_FALSE(Board().hardlevelscreen->activeSelf());
}

}  // namespace
