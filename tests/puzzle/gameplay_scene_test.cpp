// The level scene when the stored level cannot be played: a message on screen names the
// problem, nothing is built, and the scene keeps running.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "PuzzleFixture.h"
#include "audio/ButtonSound.h"
#include "audio/SoundManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

std::string ShownProblem() {
  for (engine::Text* t : engine::FindObjectsOfType<engine::Text>())
    if (t->gameObject().name == "Problem") return t->text();
  return "";
}

TEST_F(PuzzleTest, MissingLevelFileIsReportedOnScreen) {
  Play(levels.path(), 3);
  EXPECT_NE(ShownProblem().find("Level 4 could not be loaded."), std::string::npos);
  EXPECT_FALSE(Board().levelInstance);
  Frames(10);
}

TEST_F(PuzzleTest, RefusedLevelFileShowsTheLoadersMessage) {
  std::ofstream(levels / "level_000.json") << R"({"boxes": []})";
  Play(levels.path(), 0);
  const std::string shown = ShownProblem();
  EXPECT_NE(shown.find("Level 1 could not be loaded."), std::string::npos);
  EXPECT_NE(shown.find("level_000.json"), std::string::npos) << shown;
  EXPECT_FALSE(Board().levelInstance);
  Frames(10);
}

// A start forced to a level (--level) names that level in the header, whatever is stored.
TEST_F(PuzzleTest, AForcedLevelIsTheOneTheHeaderNames) {
  Manager::PrefManager::SetInt("LevelNo", 0);
  engine.scenes().Register(std::string(kGameplaySceneName), GameplaySceneBuilder(ShippedLevelFolder(), 20));
  engine.scenes().LoadScene(std::string(kGameplaySceneName));
  Frames(2);
  ASSERT_TRUE(Game().LevelNO);
  EXPECT_EQ(Game().LevelNO->text(), "Level 21");
}

TEST_F(PuzzleTest, OneSoundManagerIsKeptAcrossRetriesAndEveryButtonClicks) {
  Play(levels.path(), 3);
  SoundManager* first = SoundManager::Inst();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->gameObject().scene()->persistent());
  engine.scenes().LoadScene(std::string(kGameplaySceneName));  // a retry reloads the scene
  Frames(2);
  EXPECT_EQ(engine::FindObjectsOfType<SoundManager>(true).size(), 1u);
  EXPECT_EQ(SoundManager::Inst(), first);
  // A button whose action makes no sound of its own carries the click.
  for (const char* name : {"Close", "Button"}) {
    const auto buttons = engine::FindObjectsOfType<engine::Button>(true);
    const auto silent = std::count_if(buttons.begin(), buttons.end(), [&](engine::Button* b) {
      return b->gameObject().name == name && !b->GetComponent<ButtonSound>();
    });
    EXPECT_EQ(silent, 0) << name;
  }
}

}  // namespace
