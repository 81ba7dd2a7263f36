// The armed hammer shatters the board under the next press: the shadow goes at once, the
// board half a second later, and exactly one hammer is spent however fast the player taps.
// The strike shows a crack over the board, then the board's pieces fall; its screws stay
// on a rim each and can still be taken.

#include <gtest/gtest.h>

#include "PlankLevel.h"
#include "PuzzleFixture.h"
#include "platform/SpriteRenderer.h"
#include "puzzle/Shape.h"
#include "puzzle/ShatterEffect.h"
#include "state/GeneralDataManager.h"

namespace {

class HammerTest : public PuzzleTest {
 protected:
  // Each test starts with four screws, s0 to s3, and finds the plank through the body that s0 is
  // joined to.
  void SetUp() override {
    PlayLevelText(PlankLevel({{"Red"}, {"Blue"}}, {{"Red"}, {"Red"}, {"Blue"}, {"Blue"}}));
    plank = &ScrewNamed("s0").JointRb->gameObject();
  }

  // Press and release both arrive before the one frame that handles them, so effects due in the
  // same frame can be checked right after the call.
  void PressAt(glm::vec3 world) {
    engine::Input::Find()->PressAtWorld(world);
    engine::Input::Find()->Release();
    Frames(1);
  }

  // A point of the plank with no screw on it.
  glm::vec3 OnThePlank() const { return {0.0f, -0.7f, 0.0f}; }

  // The reference turns false once the board is destroyed, so the tests use it to ask whether the
  // plank still stands.
  engine::Ref<engine::GameObject> plank;
};

TEST_F(HammerTest, ArmsOnlyOnceTheInstructionHasSlidIn) {
  Game().SelectHammer(true);
  EXPECT_TRUE(Game().GlassBreakInstruction->activeSelf());
  EXPECT_FALSE(Game().IsHammerSeleted);
  Frames(26);
  EXPECT_TRUE(Game().IsHammerSeleted);
  Game().SelectHammer(false);
  EXPECT_FALSE(Game().GlassBreakInstruction->activeSelf());
  // Disarming is also checked only after the panel has had its frames to slide, so nothing here
  // relies on the flag's value in between.
  Frames(26);
  EXPECT_FALSE(Game().IsHammerSeleted);
}

TEST_F(HammerTest, StrikeBreaksTheBoardAndSpendsOneHammer) {
  GeneralDataManager::Hammers(2);
  // Setting the flag directly skips the panel's slide, so the press on the next lines strikes
  // without a wait.
  Game().IsHammerSeleted = true;
  // The shadow is fetched before the strike, while the plank can still be asked for it.
  engine::Ref<engine::GameObject> shadow = plank->GetComponent<Shape>()->shadowObject;
  ASSERT_TRUE(shadow);
  PressAt(OnThePlank());
  EXPECT_FALSE(Game().IsHammerSeleted) << "disarmed at once";
  EXPECT_EQ(GeneralDataManager::Hammers(), 1);
  Frames(1);
  EXPECT_FALSE(shadow) << "the shadow goes at once";
  EXPECT_TRUE(plank) << "the board a moment later";
  // One hammer is left in stock, so a second spend would show as 0 instead of 1.
  PressAt(OnThePlank());  // a second tap while it breaks
  EXPECT_EQ(GeneralDataManager::Hammers(), 1);
  // With the three frames already run since the strike this makes 33, about 0.55 s at 60 frames a
  // second, just past the half second the board takes to go.
  Frames(30);
  EXPECT_FALSE(plank);
  EXPECT_TRUE(ScrewNamed("s0").enabled()) << "its screws stay and can still be taken";
}

TEST_F(HammerTest, MissOrNoHammerBreaksNothing) {
  GeneralDataManager::Hammers(1);
  Game().IsHammerSeleted = true;
  PressAt({0.0f, 4.0f, 0.0f});  // empty board area
  EXPECT_TRUE(Game().IsHammerSeleted) << "a miss keeps it armed";
  EXPECT_EQ(GeneralDataManager::Hammers(), 1);

  // The miss left the hammer armed, so this press is a real strike with an empty stock. It opens
  // the purchase popup, and the 30 frames after it are long enough for the plank to have broken if
  // the strike had counted.
  GeneralDataManager::Hammers(0);
  PressAt(OnThePlank());
  EXPECT_TRUE(Game().HammerPurchaseObject->activeSelf());
  Frames(30);
  EXPECT_FALSE(Game().IsHammerSeleted);
  EXPECT_TRUE(plank);
}

TEST_F(HammerTest, TheCrackShowsThenThePiecesFallAndTheScrewsStayOnTheirRims) {
  GeneralDataManager::Hammers(1);
  Game().IsHammerSeleted = true;
  const int boardOrder = plank->GetComponent<engine::SpriteRenderer>()->sortingOrder;
  PressAt(OnThePlank());
  Frames(1);
  ShatterEffect* crack = plank->GetComponentInChildren<ShatterEffect>();
  ASSERT_NE(crack, nullptr) << "the crack sits on the board";
  const auto* crackSprite = crack->GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(crackSprite->sprite());
  EXPECT_EQ(crackSprite->sortingOrder, boardOrder + 1) << "over the board";
  // This is a copy of the list, because the crack sits on the plank and the pieces are followed
  // long after the plank is gone.
  const auto pieces = crack->pieces();
  ASSERT_GE(pieces.size(), static_cast<std::size_t>(ShatterEffect::kRays)) << "one around the strike per wedge";
  ASSERT_LE(pieces.size(), 2u * ShatterEffect::kRays) << "and one out to the edge where the board reaches";
  for (const auto& piece : pieces) EXPECT_FALSE(piece->activeSelf()) << "while the board stands";

  Frames(30);
  ASSERT_FALSE(plank);
  std::vector<float> heights;
  // Heights are stored in the order of the pieces, so the later loop can compare each piece with
  // its own start by index.
  for (const auto& piece : pieces) {
    ASSERT_TRUE(piece && piece->activeSelf()) << "the board gives way to its pieces";
    heights.push_back(piece->transform().position().y);
  }
  // A third of a second is long enough to see falling and fading, yet the pieces must still exist,
  // since the loop below uses them without checking.
  Frames(20);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_LT(pieces[i]->transform().position().y, heights[i] - 0.2f) << "falling";
    EXPECT_LT(pieces[i]->GetComponent<engine::SpriteRenderer>()->color.a, 1.0f) << "fading";
  }
  Frames(40);
  for (const auto& piece : pieces) EXPECT_FALSE(piece) << "gone once fallen";

  for (const char* name : {"s0", "s1", "s2", "s3"}) {
    Screw& screw = ScrewNamed(name);
    EXPECT_NE(screw.transform().Find("Rim"), nullptr) << name << " stands on a rim";
  }
  Screw& taken = ScrewNamed("s0");
  const glm::vec3 where = taken.transform().position();
  // The depth is borrowed from s0, so for screws at the same depth the distance measures x and y
  // alone.
  EXPECT_NEAR(glm::distance(ScrewNamed("s3").transform().position(), glm::vec3(-1.2f, 0.3f, where.z)), 0.0f, 0.01f)
      << "where it was";
  // The board is gone by now, so this shows that a screw left on a rim still answers a tap.
  Touch(taken);
  Frames(30);
  EXPECT_FALSE(taken.enabled()) << "taken";
  EXPECT_EQ(taken.transform().Find("Rim"), nullptr) << "its rim stays behind no longer";
}


// Two boards overlap; a strike where both are breaks the one drawn on top, whichever the
// level lists first.
class HammerOverlapTest : public PuzzleTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HammerOverlapTest, BreaksTheBoardDrawnOnTop) {
  // Each outline reaches 1.5 to either side of x. "under" at -0.8 spans -2.3 to 0.7 and "over" at
  // 0.8 spans -0.7 to 2.3, so they share -0.7 to 0.7, and the strike at 0 falls on both.
  const auto board = [](const char* name, int order, double x) {
    return nlohmann::json{{"name", name},
                          {"sortingOrder", order},
                          {"outline", {{x - 1.5, -1}, {x + 1.5, -1}, {x + 1.5, 1}, {x - 1.5, 1}}}};
  };
  nlohmann::json level;
  level["waitingRow"] = {{"slots", 7}, {"open", 5}};
  level["boxes"] = {{{"screwColor", "Red"}, {"capacity", 2}}};
  level["boards"] = GetParam() ? nlohmann::json{board("under", 2, -0.8), board("over", 7, 0.8)}
                               : nlohmann::json{board("over", 7, 0.8), board("under", 2, -0.8)};
  // The screws at -2 and 2 lie outside the shared strip, so each sits on its own board only and
  // leads to that board's body below.
  level["screws"] = {{{"name", "s0"}, {"screwColor", "Red"}, {"board", "under"}, {"position", {-2.0, 0.0}}},
                     {{"name", "s1"}, {"screwColor", "Red"}, {"board", "over"}, {"position", {2.0, 0.0}}}};
  PlayLevelText(level.dump());
  engine::Ref<engine::GameObject> under = &ScrewNamed("s0").JointRb->gameObject();
  engine::Ref<engine::GameObject> over = &ScrewNamed("s1").JointRb->gameObject();
  GeneralDataManager::Hammers(1);
  Game().IsHammerSeleted = true;
  engine::Input::Find()->PressAtWorld({0.0f, 0.0f, 0.0f});  // where both boards are
  engine::Input::Find()->Release();
  // A full second is twice the time a board takes to break, so "under" still standing means it was
  // spared and not merely late.
  Frames(60);
  EXPECT_FALSE(over) << "the board on top breaks";
  EXPECT_TRUE(under && under->activeInHierarchy()) << "the board beneath stays";
}

INSTANTIATE_TEST_SUITE_P(ListOrder, HammerOverlapTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "UnderListedFirst" : "OverListedFirst");
                         });

}  // namespace
