// The obstacle tutorials: each shows at its level, its hand points at a screw of that level
// that has the obstacle, the board still takes touches, and it goes when that screw is taken
// or its button is pressed; on the shipped levels that bring each obstacle in, at every window
// shape, the card covers neither the boxes, the waiting row (the free holes of a challenge
// level) nor the screw it points at. The
// challenge levels' card shows on the first one played, points at a screw and then at a free
// hole, and is not shown again once it has gone.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "level/ObstacleTutorial.h"
#include "platform/Camera.h"
#include "platform/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "puzzle/Hole.h"
#include "puzzle/PuzzleFixture.h"
#include "state/PrefManager.h"

namespace {

// One obstacle on s0 (or on its board, for glass), s1 plain; written at `number`.
std::string TutorialLevel(const std::string& s0Extra, bool glass) {
  return std::string(R"({
  "boxes": [ { "screwColor": "Red", "capacity": 2 }, { "screwColor": "Blue", "capacity": 2 } ],
  "boards": [ { "name": "base", "sortingOrder": 1, "outline": [[-4, -3], [4, -3], [4, 3], [-4, 3]])") +
         (glass ? R"(, "glass": true)" : "") + R"( } ],
  "screws": [
    { "name": "s0", "screwColor": "Red", "board": "base", "position": [-2, 0])" + s0Extra + R"( },
    { "name": "s1", "screwColor": "Blue", "board": "base", "position": [2, 0])" +
         (s0Extra.find("rope") != std::string::npos ? R"(, "rope": "s0")" : "") + R"( },
    { "name": "s2", "screwColor": "Red", "board": "base", "position": [-2, -2] },
    { "name": "s3", "screwColor": "Blue", "board": "base", "position": [2, -2] }
  ]
})";
}

struct Case {
  const char* what;
  int level;
  const char* overlay;
  std::string s0Extra;
  bool glass;
};

class ObstacleTutorialTest : public PuzzleTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ObstacleTutorialTest, PointsAtAScrewOfTheLevelAndGoesWhenItIsTaken) {
  const Case& c = GetParam();
  std::ofstream(levels / ("level_" + std::string(c.level < 100 ? "0" : "") + std::to_string(c.level) + ".json"))
      << TutorialLevel(c.s0Extra, c.glass);
  // Every booster has been given by then: no gift popup stands over the board.
  for (const char* flag : {"Ud", "UH", "Ham", "Bx", "Sd"}) Manager::PrefManager::SetInt(flag, 1);
  Play(levels.path(), c.level);
  Frames(2);
  auto* overlay = engine::FindObjectOfType<ObstacleTutorial>();
  ASSERT_NE(overlay, nullptr) << "shown at its level";
  EXPECT_EQ(overlay->gameObject().name, c.overlay);
  ASSERT_NE(overlay->example(), nullptr);
  EXPECT_EQ(overlay->example()->gameObject().name, "s0");
  // The hand stands just under s0 on the screen.
  const glm::vec2 screw = engine::Camera::main()->WorldToScreenPoint(ScrewNamed("s0").transform().position());
  const glm::vec2 hand = engine::CanvasWorldToScreen(overlay->hand->transform().position());
  EXPECT_NEAR(hand.x, screw.x, 2.0f);
  EXPECT_GT(hand.y, screw.y);
  EXPECT_LT(hand.y - screw.y, 120.0f);

  if (c.s0Extra.find("Islock") != std::string::npos || c.s0Extra.find("IsGoldenKey") != std::string::npos) {
    // Its way on is the button (a lock may be shut; a key screw goes as any other).
    overlay->gameObject().transform().Find("Card")->Find("GotIt")->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
    Frames(1);
    EXPECT_FALSE(overlay->gameObject().activeSelf());
    return;
  }
  Touch(ScrewNamed("s0"));
  ASSERT_TRUE(RunUntil([&] { return !ScrewNamed("s0").enabled(); }, 60)) << "the board takes the touch under the overlay";
  Frames(1);
  EXPECT_FALSE(overlay->gameObject().activeSelf()) << "gone once its screw is taken";
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, ObstacleTutorialTest,
    ::testing::Values(Case{"rope", 25, "RopeTutorial", R"(, "rope": "s1")", false},
                      Case{"glass", 40, "GlassTutorial", "", true},
                      Case{"lock", 54, "LockTutorial", R"(, "Islock": true)", false},
                      Case{"bomb", 70, "BombTutorial", R"(, "isBomb": true, "remainmove": 5)", false},
                      Case{"golden key", 100, "GolednTutorial", R"(, "IsGoldenKey": true, "ScrewGoldenLock": "s2")", false}),
    [](const ::testing::TestParamInfo<Case>& info) {
      std::string name = info.param.what;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

using NoObstacleTutorialTest = PuzzleTest;

// A screen rectangle in canvas pixels, from the bottom-left.
struct Area {
  glm::vec2 min{1e9f}, max{-1e9f};
  void Add(glm::vec2 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  bool Overlaps(const Area& o) const {
    return std::min(max.x, o.max.x) - std::max(min.x, o.min.x) > 1.0f &&
           std::min(max.y, o.max.y) - std::max(min.y, o.min.y) > 1.0f;
  }
};

// The drawn sprites under `root`, on the screen.
std::vector<Area> DrawnAreas(const engine::GameObject* root) {
  std::vector<engine::SpriteRenderer*> sprites;
  if (root) root->GetComponentsInChildren(sprites);
  std::vector<Area> areas;
  for (const engine::SpriteRenderer* sprite : sprites) {
    Area a;
    for (const glm::vec2 c : sprite->WorldCorners())
      a.Add(glm::vec2(engine::ScreenToCanvasWorld(engine::Camera::main()->WorldToScreenPoint({c, 0.0f}))));
    areas.push_back(a);
  }
  return areas;
}

TEST_F(NoObstacleTutorialTest, TheCardLeavesTheRowsAndItsScrewInViewAtEveryWindowShape) {
  for (const char* flag : {"Ud", "UH", "Ham", "Bx", "Sd"}) Manager::PrefManager::SetInt(flag, 1);
  for (const glm::ivec2 shape : {glm::ivec2{540, 960}, glm::ivec2{1080, 2400}, glm::ivec2{1600, 900}})
    for (const int level : {25, 40, 54, 60, 70, 100}) {  // 60: the first challenge level
      SCOPED_TRACE(testing::Message() << "level " << level + 1 << " at " << shape.x << "x" << shape.y);
      engine::RenderSystem::Find()->SetScreen({shape / 2, shape});
      Play(ShippedLevelFolder(), level);
      Frames(40);  // the next box has come in
      auto* overlay = engine::FindObjectOfType<ObstacleTutorial>();
      ASSERT_NE(overlay, nullptr);
      ASSERT_NE(overlay->example(), nullptr);
      engine::UiSystem::Find()->LayoutNow();
      Area card;
      for (const glm::vec3 c : overlay->card->WorldCorners()) card.Add(glm::vec2(c));
      EXPECT_GE(card.min.x, 0.0f);
      EXPECT_LE(card.max.x, static_cast<float>(shape.x));
      const auto expectClear = [&](const engine::GameObject* what, const char* name) {
        for (const Area& a : DrawnAreas(what)) EXPECT_FALSE(card.Overlaps(a)) << name;
      };
      expectClear(Board().PickSlot.get(), "the current box");
      for (const Slot& hole : Board().ExtraSlots) expectClear(&hole.Tile->transform().parent()->gameObject(), "a waiting hole");
      for (const Hole* hole : engine::FindObjectsOfType<Hole>()) expectClear(&hole->gameObject(), "a free hole");
      expectClear(&overlay->example()->transform().Find("Head")->gameObject(), "the screw pointed at");
    }
}

TEST_F(NoObstacleTutorialTest, ALevelWithoutTheObstacleShowsNoOverlay) {
  std::ofstream(levels / "level_025.json") << TutorialLevel("", false);
  Play(levels.path(), 25);
  Frames(2);
  EXPECT_EQ(engine::FindObjectOfType<ObstacleTutorial>(), nullptr);
}

// "plate" pinned by p0 and p1, two free holes clear of it.
constexpr const char* kChallengeLevel = R"({
  "ischellengemode": true,
  "boxes": [ { "screwColor": "Red", "capacity": 2 } ],
  "boards": [ { "name": "plate", "sortingOrder": 1, "outline": [[-2, -0.7], [2, -0.7], [2, 0.7], [-2, 0.7]],
                "holes": [[-1.4, 0], [1.4, 0]] } ],
  "screws": [ { "name": "p0", "screwColor": "Red", "board": "plate", "position": [-1.4, 0] },
              { "name": "p1", "screwColor": "Red", "board": "plate", "position": [1.4, 0] } ],
  "freeHoles": [[-3, -3], [3, -3]]
})";

class ChallengeCardTest : public PuzzleTest {
 protected:
  static ObstacleTutorial* Card() {
    auto* card = engine::FindObjectOfType<ObstacleTutorial>();
    return card && card->gameObject().name == "ChallengeTutorial" ? card : nullptr;
  }
  // The hand stands just under `world` on the screen.
  static void ExpectHandAt(const ObstacleTutorial& card, glm::vec3 world) {
    const glm::vec2 at = engine::Camera::main()->WorldToScreenPoint(world);
    const glm::vec2 hand = engine::CanvasWorldToScreen(card.hand->transform().position());
    EXPECT_NEAR(hand.x, at.x, 2.0f);
    EXPECT_GT(hand.y, at.y);
    EXPECT_LT(hand.y - at.y, 120.0f);
  }
};

TEST_F(ChallengeCardTest, TheFirstChallengeLevelSaysHowItIsPlayedOnce) {
  struct Case {
    const char* what;
    bool byButton;  // else by parking a screw in a free hole
  };
  for (const Case& c : {Case{"a screw parked in a free hole", false}, Case{"its button", true}}) {
    SCOPED_TRACE(c.what);
    Manager::PrefManager::DeleteKey("ChallengeIntro");
    PlayLevelText(kChallengeLevel);
    ObstacleTutorial* card = Card();
    ASSERT_NE(card, nullptr) << "shown on the first challenge level";
    ASSERT_NE(card->example(), nullptr);
    ExpectHandAt(*card, card->example()->transform().position());
    if (c.byButton) {
      card->transform().Find("Card")->Find("GotIt")->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
      Frames(1);
    } else {
      Touch(*card->example());
      Frames(20);
      ASSERT_EQ(Board().presentOutScrew.get(), card->example());
      ASSERT_TRUE(card->gameObject().activeSelf()) << "still there while the screw is out";
      Hole* hole = engine::FindObjectOfType<Hole>();
      ASSERT_NE(hole, nullptr);
      ExpectHandAt(*card, hole->transform().position());
      engine::Input::Find()->PressAtWorld(hole->transform().position());
      engine::Input::Find()->Release();
      Frames(60);
      EXPECT_EQ(hole->Held(), card->example());
    }
    EXPECT_FALSE(card->gameObject().activeSelf());
    EXPECT_EQ(Manager::PrefManager::GetInt("ChallengeIntro", 0), 1);
    PlayLevelText(kChallengeLevel);
    EXPECT_EQ(Card(), nullptr) << "not shown again";
  }
}

}  // namespace
