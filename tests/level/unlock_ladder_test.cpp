// Each booster is introduced once, at its stored level, by an unlock gift; the bar shows the
// boosters given so far as live buttons and the others as locked placeholders.

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "app/Automation.h"
#include "level/GameManager.h"
#include "level/UIManager.h"
#include "puzzle/Level_Controller.h"
#include "platform/ui/Button.h"
#include "puzzle/PlankLevel.h"
#include "puzzle/LevelLoader.h"
#include "puzzle/PuzzleFixture.h"
#include "state/PrefManager.h"

namespace {

class UnlockLadderTest : public PuzzleTest {
 protected:
  // Plays a small level while the store says `storedLevel` with the given gift flags set.
  void Start(int storedLevel, const std::map<std::string, int>& flags,
             const std::string& level = PlankLevel({{"Red"}}, {{"Red"}, {"Red"}})) {
    std::ofstream(levels / "level_000.json") << level;
    Manager::PrefManager::Clear();
    Manager::PrefManager::SetInt("LevelNo", storedLevel);
    for (const auto& [key, value] : flags) Manager::PrefManager::SetInt(key, value);
    engine.scenes().Register(std::string(kGameplaySceneName), GameplaySceneBuilder(levels.path(), 0));
    engine.scenes().LoadScene(std::string(kGameplaySceneName));
    Frames(2);
  }

  // "U" undo, "H" hole, "M" hammer, "B" box: the live buttons, in that order.
  std::string Live() {
    std::string live;
    const std::pair<char, GameManager::Gift*> gifts[] = {
        {'U', &Game().UndoGift}, {'H', &Game().HoleGift}, {'M', &Game().HammerGift}, {'B', &Game().BoxGift}};
    for (const auto& [letter, gift] : gifts) {
      EXPECT_NE((*gift)[GiftPart::Placeholder]->activeSelf(), (*gift)[GiftPart::Button]->activeSelf()) << letter << ": placeholder or button";
      if ((*gift)[GiftPart::Button]->activeSelf()) live += letter;
    }
    return live;
  }

  // The booster whose gift popup is showing, or ' '.
  char Offered() {
    if (!Game().unlockItem->activeSelf()) return ' ';
    const std::pair<char, GameManager::Gift*> gifts[] = {
        {'U', &Game().UndoGift}, {'H', &Game().HoleGift}, {'M', &Game().HammerGift}, {'B', &Game().BoxGift}};
    for (const auto& [letter, gift] : gifts)
      if ((*gift)[GiftPart::Card]->activeSelf()) return letter;
    return '?';
  }
};

TEST_F(UnlockLadderTest, GiftsFollowTheStoredLevelAndTheFlags) {
  struct Case {
    int level;
    std::map<std::string, int> flags;
    char offered;
    const char* live;
    const char* flagSet;  // the flag the gift records at once, or ""
  };
  const std::map<std::string, int> all{{"Ud", 1}, {"UH", 1}, {"Ham", 1}, {"Bx", 1}};
  const Case cases[] = {
      {0, {}, ' ', "", ""},
      {1, {}, ' ', "", ""},
      {2, {}, 'U', "", "Ud"},
      {3, {{"Ud", 1}}, ' ', "U", ""},
      {4, {{"Ud", 1}}, 'H', "U", "UH"},
      {8, {{"Ud", 1}, {"UH", 1}}, ' ', "UH", ""},
      {9, {{"Ud", 1}, {"UH", 1}}, 'M', "UH", "Ham"},
      {9, {{"Ud", 1}, {"UH", 1}, {"Ham", 1}}, ' ', "UHM", ""},
      {13, {{"Ud", 1}, {"UH", 1}, {"Ham", 1}}, ' ', "UHM", ""},
      {14, {{"Ud", 1}, {"UH", 1}, {"Ham", 1}}, 'B', "UHM", "Bx"},
      {20, all, ' ', "UHMB", ""},
      {20, {{"Ud", 1}}, 'H', "U", "UH"},  // one gift per level start, the earliest missing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stored level " << c.level << ", offered " << c.offered);
    Start(c.level, c.flags);
    EXPECT_EQ(Offered(), c.offered);
    EXPECT_EQ(Live(), c.live);
    if (*c.flagSet) EXPECT_EQ(Manager::PrefManager::GetInt(c.flagSet, 0), 1) << "recorded before it is taken";
  }
}

// Challenge levels add the screwdriver's gift after the others and keep the box's
// placeholder even once its gift is given.
TEST_F(UnlockLadderTest, ChallengeLevelsOfferTheScrewDriverAndNoBox) {
  constexpr const char* kChallenge = R"({
    "ischellengemode": true,
    "boxes": [ { "screwColor": "Red", "capacity": 2 } ],
    "boards": [ { "name": "plate", "sortingOrder": 1, "position": [0, 0],
                  "outline": [[-2, -0.7], [2, -0.7], [2, 0.7], [-2, 0.7]], "holes": [[-1.4, 0], [1.4, 0]] } ],
    "screws": [ { "name": "s0", "screwColor": "Red", "board": "plate", "position": [-1.4, 0] },
                { "name": "s1", "screwColor": "Red", "board": "plate", "position": [1.4, 0] } ],
    "freeHoles": [[-3, -3], [3, -3]]
  })";
  struct Case {
    int level;
    std::map<std::string, int> flags;
    bool driverOffered, driverLive, boxOffered, boxLive;
  };
  const std::map<std::string, int> everyday{{"Ud", 1}, {"UH", 1}, {"Ham", 1}, {"Bx", 1}};
  std::map<std::string, int> all = everyday;
  all["Sd"] = 1;
  const Case cases[] = {
      {4, {{"Ud", 1}, {"UH", 1}}, false, false, false, false},  // the screwdriver comes at stored level 5
      {5, {{"Ud", 1}, {"UH", 1}}, true, false, false, false},
      {9, {{"Ud", 1}, {"UH", 1}}, false, false, false, false},   // the hammer's gift comes first
      {14, {{"Ud", 1}, {"UH", 1}, {"Ham", 1}}, false, false, true, false},
      {14, everyday, true, false, false, false},  // the box stays a placeholder
      {14, all, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stored level " << c.level << " with " << c.flags.size() << " flags");
    Start(c.level, c.flags, kChallenge);
    ASSERT_TRUE(Board().ischellengemode);
    const GameManager::Gift& driver = Game().ScrewDriverGift;
    const GameManager::Gift& box = Game().BoxGift;
    EXPECT_EQ(driver[GiftPart::Card]->activeSelf(), c.driverOffered);
    EXPECT_EQ(driver[GiftPart::Button]->activeSelf(), c.driverLive);
    EXPECT_NE(driver[GiftPart::Placeholder]->activeSelf(), c.driverLive);
    EXPECT_EQ(box[GiftPart::Card]->activeSelf(), c.boxOffered);
    EXPECT_EQ(box[GiftPart::Button]->activeSelf(), c.boxLive);
    if (c.driverOffered) EXPECT_EQ(Manager::PrefManager::GetInt("Sd", 0), 1) << "recorded before it is taken";
  }
}

TEST_F(UnlockLadderTest, TakingTheGiftFliesItsIconAndStartsTheTutorial) {
  Start(4, {{"Ud", 1}});
  ASSERT_EQ(Offered(), 'H');
  Frames(65);  // the confirm button shows after a second
  ASSERT_TRUE(Game().UnlockBtn->gameObject().activeInHierarchy());
  Game().UnlockBtn->onClick.Invoke();
  EXPECT_FALSE(Game().unlockItem->activeSelf());
  Frames(35);
  EXPECT_TRUE(Game().HoleGift[GiftPart::Button]->activeSelf());
  EXPECT_FALSE(Game().HoleGift[GiftPart::Placeholder]->activeSelf());
  EXPECT_TRUE(Game().istutorial) << "the tutorial points at the new button";
  EXPECT_EQ(Game().HoleGift[GiftPart::Button]->transform().parent(), &Game().TutorialScreen->transform());
  Touch(ScrewNamed("s0"));
  Frames(30);
  EXPECT_TRUE(ScrewNamed("s0").enabled()) << "taps on the board wait for the tutorial";
  Board().AddHole(Game().HoleGift[GiftPart::Button]->transform());
  EXPECT_FALSE(Game().istutorial);
  EXPECT_FALSE(Game().TutorialScreen->activeSelf());
  EXPECT_EQ(Game().HoleGift[GiftPart::Button]->transform().parent(), &UIManager::Instance()->bottumBar->transform());
}

TEST_F(UnlockLadderTest, TheUndoGiftMakesAMoveAndPointsAtUndo) {
  Start(2, {});
  ASSERT_EQ(Offered(), 'U');
  Frames(65);
  Game().UnlockBtn->onClick.Invoke();
  Frames(60);  // the icon lands, the first screw is tapped for the player, the hand appears
  Screw& first = *Level_Controller::Inst()->Screw.front()->GetComponent<Screw>();
  EXPECT_FALSE(first.enabled()) << "a move to undo";
  ASSERT_TRUE(Game().istutorial);
  EXPECT_FALSE(Game().isUndo);
  EXPECT_EQ(Game().UndoGift[GiftPart::Button]->transform().parent(), &Game().TutorialScreen->transform());
  Game().Undo();
  EXPECT_FALSE(Game().istutorial);
  Frames(40);
  EXPECT_TRUE(first.enabled()) << "the move is taken back";
}

// The tutorial's move is one the player could make: at every shipped level where the undo
// gift can come, the overlay that follows it points at an undo button that a finger can
// press, and the press takes the move back.
TEST_F(UnlockLadderTest, TheUndoTutorialLeavesAWayOnAtEveryShippedLevel) {
  Automation automation(engine, kStep);
  const int levels = static_cast<int>(LevelNumbers(ShippedLevelFolder()).size());
  for (int level = 2; level < levels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    Manager::PrefManager::Clear();
    Play(ShippedLevelFolder(), level);
    ASSERT_EQ(Offered(), 'U');
    automation.Execute("wait 1.1");
    if (Game().GuideScreen->activeSelf()) automation.Execute("click Button");  // level 10 opens its guide over the gift
    ASSERT_EQ(automation.Execute("click UnlockBtn")["reached"], true);
    automation.Execute("wait 1.5");
    ASSERT_TRUE(Game().istutorial);
    const nlohmann::ordered_json undo = automation.Execute("click Undo");
    EXPECT_EQ(undo["reached"], true) << undo.dump();
    EXPECT_FALSE(Game().istutorial) << "the guided button answers";
    automation.Execute("settle");
    for (Screw* screw : engine::FindObjectsOfType<Screw>())
      EXPECT_TRUE(screw->enabled()) << screw->gameObject().name << ": the tutorial's move is taken back";
  }
}

TEST_F(UnlockLadderTest, WithNoScrewToTakeTheUndoTutorialStepsAside) {
  Start(2, {});
  ASSERT_EQ(Offered(), 'U');
  for (Screw* screw : engine::FindObjectsOfType<Screw>()) screw->Isice = true;  // none can be taken now
  Frames(65);
  Game().UnlockBtn->onClick.Invoke();
  Frames(60);
  EXPECT_FALSE(Game().istutorial);
  EXPECT_FALSE(Game().TutorialScreen->activeSelf()) << "no overlay over a button that cannot be pressed";
  EXPECT_TRUE(Game().UndoGift[GiftPart::Button]->activeInHierarchy());
  EXPECT_EQ(Game().UndoGift[GiftPart::Button]->transform().parent(), &UIManager::Instance()->bottumBar->transform());
}

}  // namespace
