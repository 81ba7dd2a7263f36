// A level is read and checked once per run, when it is first played: later loads of the
// scene (a retry, a reload) play what that check found, a level not played is not read,
// and a refused level says so once.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/LogCapture.h"
#include "puzzle/LevelFixture.h"
#include "puzzle/LevelLoader.h"
#include "puzzle/PuzzleFixture.h"
#include "state/PrefManager.h"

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
  // Edited while the game runs: the run goes on with the level it checked.
  std::ofstream(levels / "level_000.json") << "{ broken now";
  for (int reload = 0; reload < 3; ++reload) {
    engine.scenes().LoadScene(std::string(kGameplaySceneName));
    Frames(2);
    EXPECT_TRUE(Board().Level[0].level) << "reload " << reload;
  }
  EXPECT_EQ(Count(capture.text(), "level_000.json"), 0u) << capture.text();
  EXPECT_EQ(Count(capture.text(), "level_001.json"), 0u) << "a level not played is not read:\n" << capture.text();
  // The refused level, played and retried, says so once.
  Manager::PrefManager::SetInt("LevelNo", 1);
  for (int reload = 0; reload < 3; ++reload) {
    engine.scenes().LoadScene(std::string(kGameplaySceneName));
    Frames(2);
    EXPECT_FALSE(Board().HasLevel(1) && Board().Level.size() > 1 && Board().Level[1].level) << "reload " << reload;
  }
  EXPECT_EQ(Count(capture.text(), "level_001.json: not valid JSON"), 1u) << "the refused level is logged once:\n"
                                                                     << capture.text();
}

TEST(LevelRefusal, ParsingAndReadingAFileLogNothingTheCallerSaysItOnce) {
  LogCapture log;
  EXPECT_FALSE(ParseLevel("{", "levels/level_009.json").ok());
  EXPECT_FALSE(LoadLevelFile("/nonexistent/level_009.json").ok());
  EXPECT_EQ(log.text(), "");
}

}  // namespace
