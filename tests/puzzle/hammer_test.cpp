// The armed hammer shatters the board under the next press: the shadow goes at once, the
// board half a second later, and exactly one hammer is spent however fast the player taps.

#include <gtest/gtest.h>

#include "PlankLevel.h"
#include "PuzzleFixture.h"
#include "puzzle/Shape.h"
#include "state/GeneralDataManager.h"

namespace {

class HammerTest : public PuzzleTest {
 protected:
  void SetUp() override {
    PlayLevelText(PlankLevel({{"Red"}, {"Blue"}}, {{"Red"}, {"Red"}, {"Blue"}, {"Blue"}}));
    plank = &ScrewNamed("s0").JointRb->gameObject();
  }

  void PressAt(glm::vec3 world) {
    engine::Input::Find()->PressAtWorld(world);
    engine::Input::Find()->Release();
    Frames(1);
  }

  // A point of the plank with no screw on it.
  glm::vec3 OnThePlank() const { return {0.0f, -0.7f, 0.0f}; }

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
  Frames(26);
  EXPECT_FALSE(Game().IsHammerSeleted);
}

TEST_F(HammerTest, StrikeBreaksTheBoardAndSpendsOneHammer) {
  GeneralDataManager::Hammers(2);
  Game().IsHammerSeleted = true;
  engine::Ref<engine::GameObject> shadow = plank->GetComponent<Shape>()->shadowObject;
  ASSERT_TRUE(shadow);
  PressAt(OnThePlank());
  EXPECT_FALSE(Game().IsHammerSeleted) << "disarmed at once";
  EXPECT_EQ(GeneralDataManager::Hammers(), 1);
  Frames(1);
  EXPECT_FALSE(shadow) << "the shadow goes at once";
  EXPECT_TRUE(plank) << "the board a moment later";
  PressAt(OnThePlank());  // a second tap while it breaks
  EXPECT_EQ(GeneralDataManager::Hammers(), 1);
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

  GeneralDataManager::Hammers(0);
  PressAt(OnThePlank());
  EXPECT_TRUE(Game().HammerPurchaseObject->activeSelf());
  Frames(30);
  EXPECT_FALSE(Game().IsHammerSeleted);
  EXPECT_TRUE(plank);
}

}  // namespace
