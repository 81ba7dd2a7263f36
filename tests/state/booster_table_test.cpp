// The booster table: its rows' reward codes and stored counts, and the order of the unlock
// gifts the ladder walks.

#include "state/Booster.h"

#include <gtest/gtest.h>

#include <set>

#include "state/GeneralDataManager.h"
#include "state/PrefManager.h"
#include "state/StateFixture.h"

namespace {

using Manager::PrefManager;

// A row without a reward code is left out of the duplicate check and must have a price of 0. For
// the other rows a failed insert into the set means that two rows share a code, and the lookup
// must then lead from the code back to the row it came from.
TEST(BoosterTable, EachRewardCodeNamesItsOwnBoosterAndNoOther) {
  std::set<std::string_view> codes;
  for (const BoosterRow& row : kBoosters) {
    if (row.rewardCode.empty()) {
      EXPECT_EQ(row.price, 0) << row.uses.name << ": sold for coins but never granted by an ad";
      continue;
    }
    EXPECT_TRUE(codes.insert(row.rewardCode).second) << row.rewardCode << " names two boosters";
    EXPECT_EQ(BoosterOfRewardCode(row.rewardCode), row.booster) << row.rewardCode;
  }
  // Near misses must find nothing, so the match has to be exact, including the case of the
  // letters.
  for (const std::string_view other : {"", "Refill", "Timer", "Complete", "holes", "2_day"})
    EXPECT_EQ(BoosterOfRewardCode(other), std::nullopt) << '"' << other << '"';
}

TEST(BoosterTable, GiftsComeEverydayBoostersFirstByLevelThenTheChallengeOnes) {
  constexpr std::array<Booster, kBoosterCount> expected{Booster::Undo, Booster::Hole, Booster::Hammer, Booster::Box,
                                                        Booster::ScrewDriver};
  EXPECT_EQ(GiftOrder(), expected);
}

class BoosterUsesTest : public StateTest {};

TEST_F(BoosterUsesTest, UsesAreStoredUnderTheRowsKeyAndStartAtOne) {
  // The count is written through one class and read through the other, then the reverse, so both
  // must use the row's key and neither may keep its own copy. The fallback of -1 would show a key
  // that was never written.
  for (const BoosterRow& row : kBoosters) {
    SCOPED_TRACE(row.uses.name);
    EXPECT_EQ(GeneralDataManager::Uses(row.booster), 1) << "every booster starts with one use";
    GeneralDataManager::Uses(row.booster, 7);
    EXPECT_EQ(PrefManager::GetInt(row.uses.name, -1), 7);
    PrefManager::SetInt(row.uses.name, 3);
    EXPECT_EQ(GeneralDataManager::Uses(row.booster), 3);
  }
}

}  // namespace
