// The daily challenge's record: the streak over days played and missed, with the clock set
// back and across a change of time zone at midnight; the reward that grows with it; one
// payout a day.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/PreferenceStore.h"
#include "platform/ScopedEnv.h"
#include "state/CalendarDays.h"
#include "state/ChallengeRecord.h"
#include "state/GeneralDataManager.h"
#include "state/StoreKeys.h"
#include "state/Wallet.h"
#include "StateFixture.h"

namespace {

using namespace std::chrono;
using ChallengeRecord::Progress;

constexpr int kDay = 20454;  // 2026-01-01

DateTime At(int day, int hour, int minute = 0) {
  return DateTime{sys_days{days{day}} + hours{hour} + minutes{minute}};
}

class ChallengeRecordTest : public StateTest {
 protected:
  ~ChallengeRecordTest() override { CalendarDays::Clock = nullptr; }

  // Wins the level of the day the clock shows; the streak it makes, or -1 when unpaid.
  int WinAt(DateTime now) {
    CalendarDays::Clock = [now] { return now; };
    const auto win = ChallengeRecord::PayWin(wallet(), ChallengeRecord::Today());
    return win ? win->streak : -1;
  }

  Wallet& wallet() {
    if (!wallet_) wallet_ = &Spawn<Wallet>();
    return *wallet_;
  }

 private:
  Wallet* wallet_ = nullptr;
};

TEST(ChallengeRecordRules, TheStreakOverDaysPlayedAndMissed) {
  const struct {
    const char* what;
    ChallengeRecord::Record record;
    int today;
    int streak;
    Progress progress;
  } rows[] = {
      {"never played", {-1, 0}, kDay, 0, Progress::New},
      {"won today", {kDay, 4}, kDay, 4, Progress::Done},
      {"won yesterday", {kDay - 1, 4}, kDay, 4, Progress::New},
      {"missed one day: half", {kDay - 2, 6}, kDay, 3, Progress::New},
      {"missed one day of an odd streak", {kDay - 2, 5}, kDay, 2, Progress::New},
      {"missed two days: a quarter", {kDay - 3, 8}, kDay, 2, Progress::New},
      {"missed a week", {kDay - 8, 12}, kDay, 0, Progress::New},
      {"missed a week of a long streak", {kDay - 8, 300}, kDay, 2, Progress::New},
      {"missed a year", {kDay - 366, 1000}, kDay, 0, Progress::New},
      {"clock set back a day", {kDay + 1, 4}, kDay, 4, Progress::Done},
      {"clock set back a month", {kDay + 30, 4}, kDay, 4, Progress::Done},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(ChallengeRecord::StreakOn(row.record, row.today), row.streak) << row.what;
    EXPECT_EQ(ChallengeRecord::ProgressOn(row.record, -1, row.today), row.progress) << row.what;
  }
  EXPECT_EQ(ChallengeRecord::ProgressOn({kDay - 1, 3}, kDay, kDay), Progress::InProgress);
  EXPECT_EQ(ChallengeRecord::ProgressOn({kDay - 1, 3}, kDay - 1, kDay), Progress::New);
}

TEST(ChallengeRecordRules, TheRewardGrowsWithTheStreakUpToTheCap) {
  const struct {
    int streak, screws, coins;
  } rows[] = {{0, 20, 20}, {1, 20, 20}, {2, 25, 30}, {7, 50, 80}, {8, 50, 80}, {400, 50, 80}};
  for (const auto& row : rows) {
    const ChallengeRecord::Reward reward = ChallengeRecord::RewardFor(row.streak);
    EXPECT_EQ(reward.screws, row.screws) << row.streak;
    EXPECT_EQ(reward.coins, row.coins) << row.streak;
  }
}

// Days are UTC: a player who flies across a time zone keeps the same challenge day, and the
// day turns over at midnight UTC wherever the player is.
TEST(ChallengeRecordRules, TheDayIsTheUtcDayInEveryZone) {
  const struct {
    const char* zone;
    DateTime moment;
    int day;
  } rows[] = {
      {"UTC", At(kDay, 23, 59), kDay},
      {"Asia/Tokyo", At(kDay, 23, 59), kDay},  // local 08:59 the next day
      {"America/Los_Angeles", At(kDay, 0, 1), kDay},  // local 16:01 the day before
      {"Pacific/Kiritimati", At(kDay + 1, 0, 0), kDay + 1},
  };
  for (const auto& row : rows) {
    ScopedEnv tz({{"TZ", row.zone}});
    tzset();
    EXPECT_EQ(ChallengeRecord::DayOf(row.moment), row.day) << row.zone;
  }
  tzset();
}

TEST_F(ChallengeRecordTest, WinsInARowAndAfterAMissedDay) {
  const struct {
    const char* what;
    DateTime when;
    int streak;  // -1: nothing paid
  } steps[] = {
      {"first win", At(kDay, 9), 1},
      {"the same day again", At(kDay, 22), -1},
      {"the next day", At(kDay + 1, 0, 5), 2},
      {"the day after", At(kDay + 2, 12), 3},
      {"the clock set back a day", At(kDay + 1, 12), -1},
      {"after two missed days: a quarter, then this win", At(kDay + 5, 12), 1},
      {"the next day", At(kDay + 6, 12), 2},
      {"after one missed day: half, then this win", At(kDay + 8, 12), 2},
  };
  for (const auto& step : steps) EXPECT_EQ(WinAt(step.when), step.streak) << step.what;
}

// A flight west across midnight: the local date goes back, the UTC day does not, so the
// win of the day is not paid twice; the next UTC day pays as the next in the streak.
TEST_F(ChallengeRecordTest, ATimeZoneChangeAcrossMidnightNeitherPaysTwiceNorBreaksTheStreak) {
  {
    ScopedEnv tz({{"TZ", "Europe/Berlin"}});
    tzset();
    EXPECT_EQ(WinAt(At(kDay, 23, 30)), 1);  // local 00:30 on the next date
  }
  {
    ScopedEnv tz({{"TZ", "America/New_York"}});
    tzset();
    EXPECT_EQ(WinAt(At(kDay, 23, 50)), -1);  // local 18:50, the same UTC day
    EXPECT_EQ(WinAt(At(kDay + 1, 3)), 2);    // local 22:00 of the date of the first win
  }
  tzset();
}

TEST_F(ChallengeRecordTest, AWinPaysItsRewardAndRecordsTheDayInOneGo) {
  const int coins = GeneralDataManager::Coin(), screws = GeneralDataManager::Screw();
  const int total = GeneralDataManager::TotalScrew();
  ASSERT_EQ(WinAt(At(kDay, 10)), 1);
  ASSERT_EQ(WinAt(At(kDay + 1, 10)), 2);
  EXPECT_EQ(GeneralDataManager::Coin(), coins + 20 + 30);
  EXPECT_EQ(GeneralDataManager::Screw(), screws + 20 + 25);
  EXPECT_EQ(GeneralDataManager::TotalScrew(), total + 20 + 25);
  Restart();
  EXPECT_EQ(GeneralDataManager::LastChallengeDay(), kDay + 1);
  EXPECT_EQ(ChallengeRecord::StreakOn(kDay + 1), 2);
  EXPECT_EQ(ChallengeRecord::ProgressOn(kDay + 1), Progress::Done);
}

TEST_F(ChallengeRecordTest, TheBestResultOfTheDay) {
  const struct {
    int day;
    ChallengeRecord::Result result;
    ChallengeRecord::Result best;
  } steps[] = {
      {kDay, {40, 90}, {40, 90}},
      {kDay, {42, 30}, {40, 90}},  // more moves
      {kDay, {40, 60}, {40, 60}},  // as few moves, sooner
      {kDay, {38, 200}, {38, 200}},
      {kDay + 1, {50, 100}, {50, 100}},  // a new day starts afresh
  };
  for (const auto& step : steps) {
    ChallengeRecord::KeepBest(step.day, step.result);
    ASSERT_TRUE(ChallengeRecord::BestOf(step.day));
    EXPECT_EQ(*ChallengeRecord::BestOf(step.day), step.best);
  }
  EXPECT_FALSE(ChallengeRecord::BestOf(kDay));
}

}  // namespace
