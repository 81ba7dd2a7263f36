// Every offer to leave a level says what it will do with the lives there are: with a life
// to give, giving up costs it; with none, the same button gets lives, and the out-of-lives
// choices answer at once. The top bar marks a level played with no life left as the last
// try.

#include <gtest/gtest.h>

#include <string>

#include "app/Automation.h"
#include "level/GameManager.h"
#include "level/LifeTimer.h"
#include "level/UIManager.h"
#include "platform/ui/Text.h"
#include "puzzle/PlankLevel.h"
#include "puzzle/PuzzleFixture.h"
#include "shell/PopupStack.h"
#include "state/GeneralDataManager.h"

namespace {

using engine::GameObject;

class LastLifeTest : public PuzzleTest {
 protected:
  void Start(int lives, bool infinite = false) {
    PlayLevelText(PlankLevel({{"Red"}}, {{"Red"}, {"Red"}}));
    GeneralDataManager::life(lives);
    LifeTimer::Inst()->isInfiniteLivesActive = infinite;
    LifeTimer::Inst()->InfiniteLivesDuration = infinite ? 3600.0f : 0.0f;
    Frames(1);
  }

  UIManager& Hud() { return *UIManager::Instance(); }

  // The first text under the object at `path` ("Card/GiveUp"), one name a step.
  static std::string TextOf(const GameObject& under, std::string_view path) {
    const engine::Transform* found = &under.transform();
    for (std::size_t from = 0; found && from <= path.size();) {
      const std::size_t to = std::min(path.find('/', from), path.size());
      found = found->Find(path.substr(from, to - from));
      from = to + 1;
    }
    EXPECT_NE(found, nullptr) << path;
    const auto* text = found ? found->gameObject().GetComponentInChildren<engine::Text>(true) : nullptr;
    return text ? text->text() : "";
  }
};

TEST_F(LastLifeTest, EachOfferToLeaveSaysWhatItDoesWithTheLivesThereAre) {
  struct Case {
    const char* popup;
    const char* button;  // the leaving button under the card
    int lives;
    const char* label;
    const char* says;  // in the popup's text
  };
  const Case cases[] = {
      {"OutOfSpace", "Card/Buttons/GiveUp", 1, "Give up", "or give up a life"},
      {"OutOfSpace", "Card/Buttons/GiveUp", 0, "Get lives", "no life is left to give"},
      {"giveUpScreen", "Card/GiveUp", 1, "Give up", "costs a life"},
      {"giveUpScreen", "Card/GiveUp", 0, "Get lives", "No life is left to give"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.popup) + " with " + std::to_string(c.lives) + " lives");
    Start(c.lives);
    GameObject& popup = c.popup == std::string("OutOfSpace") ? *Game().OutOfSpace : *Hud().giveUpScreen;
    OpenPopup(popup);
    Frames(1);
    EXPECT_EQ(TextOf(popup, c.button), c.label);
    const std::string message = TextOf(popup, "Card/Message");
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
  }
}

TEST_F(LastLifeTest, WithNoLifeLeftGettingLivesOpensTheOutOfLivesChoicesAtOnce) {
  for (const char* start : {"OutOfSpace", "RestartButton"}) {
    SCOPED_TRACE(start);
    Start(0);
    Automation automation(engine, kStep);
    if (start == std::string("OutOfSpace")) OpenPopup(*Game().OutOfSpace);
    else ASSERT_EQ(automation.Execute("click RestartButton")["reached"], true);
    Frames(1);
    const nlohmann::ordered_json answer = automation.Execute("click GiveUp");
    ASSERT_EQ(answer["reached"], true) << answer.dump();
    Frames(1);
    EXPECT_TRUE(Game().OutOfLife->activeSelf()) << "no second's wait for an advertisement first";
    EXPECT_EQ(GeneralDataManager::life(), 0);
  }
}

TEST_F(LastLifeTest, TheTopBarMarksTheLastTry) {
  struct Case {
    int lives;
    bool infinite;
    bool marked;
  };
  for (const Case c : {Case{0, false, true}, Case{1, false, false}, Case{0, true, false}}) {
    SCOPED_TRACE(std::to_string(c.lives) + (c.infinite ? " infinite" : ""));
    Start(c.lives, c.infinite);
    Frames(1);
    GameObject& note = *LifeTimer::Inst()->LastTry;
    EXPECT_EQ(note.activeInHierarchy(), c.marked);
    EXPECT_TRUE(note.transform().IsChildOf(Hud().Livepanel->transform())) << "on the lives pill";
  }
}

}  // namespace
