// The level scene when the stored level cannot be played: a message on screen names the
// problem, nothing is built, and the scene keeps running.

#include <gtest/gtest.h>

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

TEST_F(PuzzleTest, OneSoundManagerIsKeptAcrossRetriesAndEveryButtonClicks) {
  Play(levels.path(), 3);
  SoundManager* first = SoundManager::Inst();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->gameObject().scene()->persistent());
  engine.scenes().LoadScene(std::string(kGameplaySceneName));  // a retry reloads the scene
  Frames(2);
  EXPECT_EQ(engine::FindObjectsOfType<SoundManager>(true).size(), 1u);
  EXPECT_EQ(SoundManager::Inst(), first);
  const auto buttons = engine::FindObjectsOfType<engine::Button>(true);
  ASSERT_FALSE(buttons.empty());
  for (engine::Button* b : buttons) EXPECT_NE(b->GetComponent<ButtonSound>(), nullptr) << b->gameObject().name;
}

}  // namespace
