/*
 * Checks that creating a CrossSceneState in test mode writes starting values to the store only if
 * LevelNo is absent, and that the object outlives a scene load but not a restart. Each test
 * prepares the store, spawns the component with its flag set before Awake, then reads the keys
 * back through PrefManager and GeneralDataManager.
 */
#include "state/CrossSceneState.h"

#include "state/GeneralDataManager.h"
#include "state/PrefManager.h"
#include "state/StateFixture.h"

using Manager::PrefManager;

namespace {

class CrossSceneStateTest : public StateTest {
 protected:
  CrossSceneState& Create(bool testmode) {
    return Spawn<CrossSceneState>([&](CrossSceneState& c) { c.testmode = testmode; });
  }
  static std::vector<int> Seeded() {
    // A fallback of -1 tells a missing key from a stored 0. The screw count goes through its own
    // getter, so it reads 0 when missing.
    return {PrefManager::GetInt("LevelNo", -1), PrefManager::GetInt("Bx", -1),
            PrefManager::GetInt("Ham", -1),     PrefManager::GetInt("UH", -1),
            PrefManager::GetInt("Ud", -1),      GeneralDataManager::Screw()};
  }
};

TEST_F(CrossSceneStateTest, TestModeSeedsAFreshStoreOnceAcrossRestarts) {
  Create(true);
  EXPECT_EQ(Seeded(), (std::vector<int>{13, 1, 1, 1, 1, 171}));
  Restart();
  Create(true);
  EXPECT_EQ(Seeded(), (std::vector<int>{13, 1, 1, 1, 1, 171})) << "the second start seeds nothing";
}

TEST_F(CrossSceneStateTest, SeedingAddsToScrewsAlreadyStored) {
  GeneralDataManager::Screw(9);
  Create(true);
  // The seed of 171 is added to the 9 already there, not written over it.
  EXPECT_EQ(GeneralDataManager::Screw(), 180);
}

TEST_F(CrossSceneStateTest, NothingIsSeededWhenLevelNoExistsEvenAtZero) {
  PrefManager::SetInt("LevelNo", 0);
  Create(true);
  EXPECT_EQ(Seeded(), (std::vector<int>{0, -1, -1, -1, -1, 0}));
  EXPECT_EQ(app->prefs().size(), 1u);
}

TEST_F(CrossSceneStateTest, NothingIsSeededOutsideTestMode) {
  Create(false);
  EXPECT_EQ(app->prefs().size(), 0u);
}

TEST_F(CrossSceneStateTest, SurvivesSceneLoadsAndStartsEachRunWithNoLevelScrew) {
  app->scenes().Register("Gameplay", [](engine::Scene&) {});
  auto& state = Create(false);
  state.LevelScrew = 12;
  app->scenes().LoadScene("Gameplay");
  Frames(2);
  ASSERT_EQ(CrossSceneState::Inst(), &state);
  EXPECT_EQ(state.LevelScrew, 12);
  Restart();
  EXPECT_EQ(Create(false).LevelScrew, 0);
}

}  // namespace
