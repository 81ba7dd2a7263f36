// The daily challenge played from the home map: the level of the day costs no life and is
// played without boosters, its win pays the day's reward once however fast Collect is
// pressed and however often the day is replayed, and a process killed at any moment of the
// win keeps the reward and its record together or neither.

#include <gtest/gtest.h>

#include <memory>

#include "challenge/DailyChallengeWin.h"
#include "platform/TempFolder.h"
#include "platform/ui/Button.h"
#include "state/GeneralDataManager.h"
#include "support/KillAfterFrames.h"
#include "ChallengeRun.h"

namespace fs = std::filesystem;

namespace {

struct Paid {
  int coins, screws, lastWon, streak;
  bool operator==(const Paid&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Paid& p) {
  return out << "{coins " << p.coins << ", screws " << p.screws << ", last won " << p.lastWon << ", streak " << p.streak
             << "}";
}

Paid Read(const fs::path& file) {
  const auto store = engine::PreferenceStore::Open(file);
  return {store->GetInt("Coin", 100), store->GetInt("Screw", 0), store->GetInt("LastChallengeDay", -1),
          store->GetInt("ChallengeStreak", 0)};
}

Paid Now() {
  return {GeneralDataManager::Coin(), GeneralDataManager::Screw(), GeneralDataManager::LastChallengeDay(),
          engine::Engine::Current().prefs().GetInt("ChallengeStreak", 0)};
}

std::string Scene(engine::Engine& engine) { return engine.scenes().activeScene().name(); }

TEST(DailyChallenge, TheWinPaysOnceHoweverFastCollectIsPressed) {
  TempFolder folder;
  ChallengeRun run(folder / "prefs.sqlite");
  const Paid before = Now();
  const int today = ChallengeRecord::Today();
  run.Open();
  EXPECT_EQ(Scene(run.engine), "DailyChallenge");
  EXPECT_EQ(ChallengeRecord::ProgressOn(today), ChallengeRecord::Progress::InProgress);
  run.Play();
  const Paid after{before.coins + 20, before.screws + 20, today, 1};
  EXPECT_EQ(Now(), after);
  auto* collect = engine::FindObjectOfType<DailyChallengeWin>();
  ASSERT_NE(collect, nullptr);
  engine::Button* button = nullptr;
  for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
    if (b->gameObject().name == "Collect") button = b;
  ASSERT_NE(button, nullptr);
  for (int press = 0; press < 5; ++press) button->onClick.Invoke();
  run.Do("click Collect");
  run.Do("wait 1");
  EXPECT_EQ(Scene(run.engine), "Home");
  EXPECT_EQ(Now(), after);
  // The day is done; played again, it pays nothing.
  EXPECT_EQ(ChallengeRecord::ProgressOn(today), ChallengeRecord::Progress::Done);
  run.Open();
  run.Play();
  EXPECT_EQ(Now(), after);
  EXPECT_EQ(GeneralDataManager::life(), 5);
}

TEST(DailyChallenge, GivingUpAndRestartingCostNoLife) {
  TempFolder folder;
  ChallengeRun run(folder / "prefs.sqlite");
  run.Do("set-pref life int 1");
  run.Open();
  run.Play(run.Level().solution.size() - 2);  // two taps in
  run.Do("click RestartButton");
  run.Do("wait 2");
  EXPECT_EQ(Scene(run.engine), "DailyChallenge");
  run.Do("click HomeButton");
  run.Do("wait 2");
  EXPECT_EQ(Scene(run.engine), "Home");
  EXPECT_EQ(GeneralDataManager::life(), 1);
  EXPECT_EQ(ChallengeRecord::ProgressOn(ChallengeRecord::Today()), ChallengeRecord::Progress::InProgress);
}

// The server judges a result by its taps alone, so the boosters are covered: a press on any of
// them lands on the cover and uses nothing.
TEST(DailyChallenge, TheBoostersAreCoveredAndUseNothing) {
  TempFolder folder;
  ChallengeRun run(folder / "prefs.sqlite");
  run.Open();
  run.Play(run.Level().solution.size() - 1);  // one tap in, so that undo would have work
  for (const char* booster : {"Undo", "Hole", "Hammer", "BoxBooster"}) {
    SCOPED_TRACE(booster);
    const nlohmann::ordered_json answer = run.Do(std::string("click ") + booster);
    EXPECT_EQ(answer["reached"], false);
    EXPECT_NE(answer["took"].dump().find("NoBoosters"), std::string::npos) << answer.dump();
  }
  for (const char* count : {"Ud", "UH", "Ham", "Bx"})
    EXPECT_EQ(engine::Engine::Current().prefs().GetInt(count, 0), 1) << count;
}

// The last tap, then frames until the win is paid; a child killed that many frames after
// the tap leaves the reward and its record whole or not at all, and a later win that day
// pays only what is missing.
TEST(DailyChallenge, AKilledWinIsPaidWholeOrNotAtAll) {
  TempFolder folder;
  int payFrame = 0;
  Paid before{}, after{};
  {
    ChallengeRun probe(folder / "probe.sqlite");
    probe.Open();
    probe.Play(1);
    before = Now();
    probe.Do("tap-screw " + probe.Level().solution.back());
    for (payFrame = 1; payFrame < 2000 && GeneralDataManager::LastChallengeDay() < 0; ++payFrame) probe.Frame();
    after = Now();
  }
  ASSERT_NE(before, after);
  for (const int frames : {payFrame - 1, payFrame, payFrame + 1, payFrame + 30}) {
    const fs::path file = folder / ("kill" + std::to_string(frames) + ".sqlite");
    ASSERT_TRUE(KillAfterFrames(frames, [&] {
      auto run = std::make_shared<ChallengeRun>(file);
      run->Open();
      run->Play(1);
      return [run](int frame) {
        if (frame == 1) run->Do("tap-screw " + run->Level().solution.back());
        else run->Frame();
      };
    }));
    const Paid left = Read(file);
    EXPECT_TRUE(left == before || left == after) << frames << " frames: " << left;
    // Playing the day again on the same store pays what the killed run did not.
    ChallengeRun again(file);
    again.Open();
    again.Play();
    EXPECT_EQ(Now(), after) << frames << " frames";
  }
}

}  // namespace
