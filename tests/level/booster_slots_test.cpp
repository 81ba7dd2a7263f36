// What each slot of the booster bar tells the player: a locked slot names the level its
// gift really comes at (the screwdriver's is the first challenge level), a booster the
// player has never shows as locked, even in a level where it cannot be used, and every
// booster has its own drawn icon.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "level/GameManager.h"
#include "platform/assets/AssetFolders.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "puzzle/LevelLoader.h"
#include "puzzle/PlankLevel.h"
#include "puzzle/PuzzleFixture.h"
#include "state/PrefManager.h"
#include "support/SvgSilhouette.h"

namespace {

using engine::GameObject;

// Level 15 of the test folder, past every everyday gift, is a challenge level (the shipped
// level 60's file); the others are planks.
constexpr int kChallengeLevel = 15;

// Bar order, left to right.
constexpr Booster kBar[] = {Booster::Undo, Booster::Hole, Booster::Hammer, Booster::Box, Booster::ScrewDriver};

class BoosterSlotsTest : public PuzzleTest {
 protected:
  void SetUp() override {
    const std::string plank = PlankLevel({{"Red"}}, {{"Red"}, {"Red"}});
    for (int n = 0; n <= kChallengeLevel + 1; ++n) {
      const auto file = LevelFilePath(levels.path(), n);
      if (n == kChallengeLevel)
        std::filesystem::copy_file(engine::AssetPath("levels") / "level_060.json", file);
      else
        std::ofstream(file) << plank;
    }
  }

  void Start(int storedLevel, std::initializer_list<const char*> given) {
    Manager::PrefManager::Clear();
    for (const char* flag : given) Manager::PrefManager::SetInt(flag, 1);
    Play(levels.path(), storedLevel);
  }

  // "live", "locked Lv N", or "yours" (the dimmed icon of a booster not live here).
  std::string Slot(Booster booster) {
    GameManager& game = Game();
    GameManager::Gift& gift = game.GiftOf(booster);
    if (gift[GiftPart::Button]->activeSelf()) return "live";
    EXPECT_TRUE(gift[GiftPart::Placeholder]->activeSelf());
    engine::Text& label = *game.UnlockLevelLabel(booster);
    if (!label.transform().parent()->gameObject().activeSelf()) return "yours";
    return "locked " + label.text();
  }
};

TEST_F(BoosterSlotsTest, EachSlotShowsWhereItsBoosterReallyStands) {
  struct Case {
    const char* what;
    int storedLevel;
    std::initializer_list<const char*> given;
    std::array<const char*, 5> slots;  // in bar order
  };
  const Case cases[] = {
      {"a new player: each gift's level, the screwdriver's the challenge level", 0, {},
       {"locked Lv 3", "locked Lv 5", "locked Lv 10", "locked Lv 15", "locked Lv 16"}},
      {"the challenge level: the box is the player's though it has no use there", kChallengeLevel,
       {"Ud", "UH", "Ham", "Bx"},
       {"live", "live", "live", "yours", "locked Lv 16"}},
      {"after it: the screwdriver is the player's, for challenge levels only", kChallengeLevel + 1,
       {"Ud", "UH", "Ham", "Bx", "Sd"},
       {"live", "live", "live", "live", "yours"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.storedLevel, c.given);
    for (std::size_t i = 0; i < std::size(kBar); ++i) EXPECT_EQ(Slot(kBar[i]), c.slots[i]) << "slot " << i;
  }
}

TEST_F(BoosterSlotsTest, EveryBoosterHasItsOwnDrawnIcon) {
  Start(0, {});
  for (const Booster booster : kBar) {
    GameManager::Gift& gift = Game().GiftOf(booster);
    for (const GiftPart part : {GiftPart::Placeholder, GiftPart::Button, GiftPart::Icon}) {
      engine::Transform* icon = gift[part]->transform().Find("Icon");
      ASSERT_NE(icon, nullptr) << static_cast<int>(booster);
      EXPECT_NE(icon->gameObject().GetComponent<engine::Image>()->sprite, nullptr) << static_cast<int>(booster);
    }
  }
  // Apart by an eighth of their square at least: five pictures, not one shape five times.
  constexpr int kPixels = 64;
  const char* icons[] = {"booster_undo", "booster_hole", "booster_hammer", "booster_box", "booster_screwdriver"};
  std::vector<std::vector<bool>> drawn;
  for (const char* icon : icons) drawn.push_back(SvgSilhouette(icon, kPixels));
  for (std::size_t a = 0; a < drawn.size(); ++a)
    for (std::size_t b = a + 1; b < drawn.size(); ++b) {
      int apart = 0;
      for (int i = 0; i < kPixels * kPixels; ++i) apart += drawn[a][i] != drawn[b][i];
      EXPECT_GE(apart, kPixels * kPixels / 8) << icons[a] << " and " << icons[b];
    }
}

}  // namespace
