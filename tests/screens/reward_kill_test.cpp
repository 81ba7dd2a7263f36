// A daily gift and a spin of the prize wheel killed at any moment are paid whole or not at
// all: a child process runs the home scene on a store file, opens the daily rewards and
// claims (the plain claim, or the double claim whose ad's reward arrives), or opens the
// wheel and has its ad's reward arrive, and is killed after a given number of frames, or
// inside the reward's dispatch between the ad layer's grant and the screen's record of it.
// The store it leaves holds the coins and the track (or the day's spins) as before or as
// after, never the prize without its record (which would pay again) or the record without
// the prize.

#include <gtest/gtest.h>

#include <signal.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/RewardedAdController.h"
#include "home/Home_Screen.h"
#include "platform/PreferenceStore.h"
#include "platform/TempFolder.h"
#include "platform/ui/Button.h"
#include "scenes/PersistentAds.h"
#include "screens/DailyRewardManager.h"
#include "screens/Spin_Screen.h"
#include "support/HomeRun.h"
#include "support/KillAfterFrames.h"

namespace fs = std::filesystem;

namespace {

constexpr int kOpenFrame = 2;
constexpr int kClaimFrame = 5;
constexpr int kCoins = 100;  // a fresh store's

struct Track {
  int coins, day, claimed;
  bool operator==(const Track&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Track& t) {
  return out << "{coins " << t.coins << ", day " << t.day << ", claimed " << t.claimed << "}";
}
constexpr Track kBefore{kCoins, 1, 0};

Track Read(const fs::path& file) {
  const auto store = engine::PreferenceStore::Open(file);
  return {store->GetInt("Coin", kCoins), store->GetInt("CurrentDay", 1), store->GetInt("RewardClaimed", 0)};
}

// The ad layer's reward for `code` arriving, as the advertising SDK's callback brings it.
void RewardArrives(const char* code) {
  RewardedAdController& rewarded = *RewardedAdController::Inst();
  rewarded._rewardType = code;
  rewarded.Give_Reward();
}

enum class Claim { Plain, Doubled };

Track KillAfter(const fs::path& file, Claim claim, int frames) {
  const bool ran = KillAfterFrames(frames, [&] {
    auto run = std::make_shared<HomeRun>(file);
    return [run, claim](int frame) {
      if (frame == kOpenFrame) Home_Screen::Inst()->OnDailyReward();
      if (frame == kClaimFrame) {
        if (claim == Claim::Plain)
          DailyRewardManager::Inst()->claimBtn->onClick.Invoke();
        else
          RewardArrives("1_day");
      }
      run->Frame();
    };
  });
  return ran ? Read(file) : Track{-1, -1, -1};
}

TEST(RewardKill, ADailyGiftIsPaidWholeOrNotAtAll) {
  for (const Claim claim : {Claim::Plain, Claim::Doubled}) {
    const Track after{kCoins + (claim == Claim::Plain ? 25 : 50), 2, 1};
    for (int frames = 0; frames <= kClaimFrame + 6; ++frames) {
      SCOPED_TRACE(std::string(claim == Claim::Plain ? "Claim" : "Claim x2") + ", killed after " +
                   std::to_string(frames) + " frames");
      TempFolder folder;
      const Track left = KillAfter(folder / "prefs.sqlite", claim, frames);
      EXPECT_EQ(left, frames < kClaimFrame ? kBefore : after);
    }
  }
}

TEST(RewardKill, AKillBetweenTheAdsGrantAndTheScreensRecordKeepsNeither) {
  TempFolder folder;
  const fs::path file = folder / "prefs.sqlite";
  KillAfterFrames(kClaimFrame + 10, [&] {
    // Heard before the screen's own listener, which the scene connects when it is built.
    auto build = [](engine::Scene& scene) {
      EnsurePersistentAds();
      RewardedAdController& rewarded = *RewardedAdController::Inst();
      rewarded.onRewardGranted.Connect(rewarded, [](std::string_view) { ::raise(SIGKILL); });
      BuildHomeScene(scene);
    };
    auto run = std::make_shared<HomeRun>(file, build);
    return [run](int frame) {
      if (frame == kOpenFrame) Home_Screen::Inst()->OnDailyReward();
      if (frame == kClaimFrame) RewardArrives("1_day");
      run->Frame();
    };
  });
  EXPECT_EQ(Read(file), kBefore) << "the grant reached the store without the claim";
}

struct Spins {
  int coins, used;
  bool operator==(const Spins&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Spins& s) { return out << "{coins " << s.coins << ", used " << s.used << "}"; }

Spins ReadSpins(const fs::path& file) {
  const auto store = engine::PreferenceStore::Open(file);
  return {store->GetInt("Coin", kCoins), store->GetInt("DailySpinCount", 0)};
}

constexpr float kHundredCoins = 90.0f;  // the stop in the middle of the 100 coins' segment

// Opens the wheel at kOpenFrame, fixed to stop on the 100 coins.
void OpenWheel(int frame) {
  if (frame != kOpenFrame) return;
  Home_Screen::Inst()->OnSpin();
  Spin_Screen::Inst()->stopAngle = [] { return kHundredCoins; };
}

TEST(RewardKill, ASpinsPrizeAndTheSpinItUsesAreKeptTogether) {
  // Around the reward, then through the turn and the coins' flight.
  std::vector<int> killFrames;
  for (int f = 0; f <= kClaimFrame + 4; ++f) killFrames.push_back(f);
  for (int f = kClaimFrame + 25; f <= 700; f += 45) killFrames.push_back(f);
  for (const int frames : killFrames) {
    SCOPED_TRACE("killed after " + std::to_string(frames) + " frames");
    TempFolder folder;
    const fs::path file = folder / "prefs.sqlite";
    KillAfterFrames(frames, [&] {
      auto run = std::make_shared<HomeRun>(file);
      return [run](int frame) {
        OpenWheel(frame);
        if (frame == kClaimFrame) RewardArrives("Spin");
        run->Frame();
      };
    });
    EXPECT_EQ(ReadSpins(file), (frames < kClaimFrame ? Spins{kCoins, 0} : Spins{kCoins + 100, 1}));
  }
}

}  // namespace
