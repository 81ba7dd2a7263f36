// A level is read and checked once per run: later loads of the scene (a retry, the next
// level, a reload) play what the first check found, and a refused level says so once.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/LogCapture.h"
#include "puzzle/LevelFixture.h"
#include "puzzle/LevelLoader.h"
#include "puzzle/PuzzleFixture.h"

namespace {

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

using LevelCheckOnce = PuzzleTest;

TEST_F(LevelCheckOnce, ReloadsPlayWhatTheFirstCheckFound) {
  std::ofstream(levels / "level_000.json") << BaseLevel().dump();
  std::ofstream(levels / "level_001.json") << "{ not a level";
  LogCapture capture;
  Play(levels.path(), 0);
  ASSERT_TRUE(Board().Level[0].level) << "level 0 plays";
  // Edited while the game runs: the run goes on with the levels it checked.
  std::ofstream(levels / "level_000.json") << "{ broken now";
  for (int reload = 0; reload < 3; ++reload) {
    engine.scenes().LoadScene(std::string(kGameplaySceneName));
    Frames(2);
    EXPECT_TRUE(Board().Level[0].level) << "reload " << reload;
  }
  const std::string text = capture.text();
  EXPECT_EQ(Count(text, "level_001.json: not valid JSON"), 1u) << "the refused level is logged once:\n" << text;
  EXPECT_EQ(Count(text, "level_000.json"), 0u) << text;
}

TEST(LevelRefusal, ParsingAndReadingAFileLogNothingTheCallerSaysItOnce) {
  LogCapture log;
  EXPECT_FALSE(ParseLevel("{", "levels/level_009.json").ok());
  EXPECT_FALSE(LoadLevelFile("/nonexistent/level_009.json").ok());
  EXPECT_EQ(log.text(), "");
}

}  // namespace
