// A win killed at any frame pays all of it or none of it: a child process plays a level on
// a store file, wins, claims (the plain claim, or the rewarded one whose reward arrives) and
// is killed after a given number of frames; the store it leaves holds the level number, the
// screws and the coins as before the win, as after the whole win, or as after the win and
// the claim's extra coins, never part of one.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "level/Level_Complete.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/RenderSystem.h"
#include "platform/TempFolder.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "puzzle/PlankLevel.h"
#include "puzzle/ScrewManager.h"
#include "scenes/GameplayScene.h"
#include "scenes/SortingLayers.h"
#include "support/KillAfterFrames.h"

namespace fs = std::filesystem;

namespace {

constexpr float kStep = 0.02f;
constexpr int kWinFrame = 2;    // the frame the last box fills
constexpr int kClaimFrame = 6;  // the frame the player claims, or the ad's reward arrives
constexpr int kEarned = 7;      // screws sorted in the level
constexpr int kAdReward = 25;   // the multiplied amount under the indicator
// The coins land from about 40 frames after the claim, one every 4 frames; the screen has
// left for the next scene well before the last frame.
constexpr int kLandingsFrom = kClaimFrame + 36;
constexpr int kLandingsTo = kClaimFrame + 90;
constexpr int kLastFrame = kClaimFrame + 200;

// Every frame around the two payments and while coins land, then every tenth.
std::vector<int> KillFrames() {
  std::vector<int> frames;
  for (int f = 0; f <= kLastFrame; ++f)
    if (f <= kClaimFrame + 4 || (f >= kLandingsFrom && f <= kLandingsTo) || f % 10 == 0) frames.push_back(f);
  return frames;
}

struct Stored {
  int levelNo, screws, totalScrews, coins;
  bool operator==(const Stored&) const = default;
};
constexpr Stored kBefore{0, 40, 300, 100};

enum class Claim { Plain, Rewarded };

// The gameplay scene on `file`, as the game runs it headless.
struct LevelRun {
  LevelRun(const fs::path& file, const fs::path& levels) : engine(engine::PreferenceStore::Open(file)) {
    AddSortingLayers(engine.AddModule(std::make_unique<engine::RenderSystem>()));
    engine.AddModule(std::make_unique<engine::Input>());
    engine.AddModule(std::make_unique<engine::UiSystem>());
    engine::PhysicsWorld::InstallStandardWorlds(engine);
    engine.scenes().Register(std::string(kGameplaySceneName), GameplaySceneBuilder(levels));
    engine.scenes().Register("Home", [](engine::Scene&) {});
    engine.scenes().LoadScene(std::string(kGameplaySceneName));
    engine.Frame(kStep);
    engine.Frame(kStep);
  }
  engine::Engine engine;
};

// Plays the level in a child on `file`, wins and claims, kills it after `frames` frames,
// and reads the store back.
Stored KillAfter(const fs::path& file, const fs::path& levels, Claim claim, int frames) {
  const bool ran = KillAfterFrames(frames, [&] {
    auto run = std::make_shared<LevelRun>(file, levels);
    return [run, claim](int frame) {
      ScrewManager& board = *ScrewManager::Inst();
      if (frame == kWinFrame) {
        board.levelScrew = kEarned;
        board.LevelComplete();
      }
      if (frame == kClaimFrame) {
        Level_Complete& screen = *board.CompletePanel->GetComponent<Level_Complete>();
        if (claim == Claim::Plain) {
          screen.claim->onClick.Invoke();
        } else {
          screen.reward = kAdReward;
          screen.OncallBackReward();
        }
      }
      run->engine.Frame(kStep);
    };
  });
  if (!ran) return {-1, -1, -1, -1};
  const auto store = engine::PreferenceStore::Open(file);
  return {store->GetInt("LevelNo", -1), store->GetInt("Screw", -1), store->GetInt("TotalScrew", -1),
          store->GetInt("Coin", -1)};
}

TEST(PayoutKill, AWinIsPaidWholeOrNotAtAll) {
  TempFolder levels;
  std::ofstream(levels / "level_000.json") << PlankLevel({{"Red"}}, {{"Red"}, {"Red"}});
  const Stored won{1, kBefore.screws + kEarned, kBefore.totalScrews + kEarned, kBefore.coins + 10};
  for (const Claim claim : {Claim::Plain, Claim::Rewarded}) {
    Stored claimed = won;
    if (claim == Claim::Rewarded) claimed.coins = kBefore.coins + kAdReward;
    for (const int frames : KillFrames()) {
      SCOPED_TRACE(std::string(claim == Claim::Plain ? "Claim" : "Claim x2") + ", killed after " +
                   std::to_string(frames) + " frames");
      TempFolder folder;
      const fs::path file = folder / "prefs.sqlite";
      {
        auto store = engine::PreferenceStore::Open(file);
        store->SetInt("LevelNo", kBefore.levelNo);
        store->SetInt("Screw", kBefore.screws);
        store->SetInt("TotalScrew", kBefore.totalScrews);
        store->SetInt("Coin", kBefore.coins);
      }
      const Stored left = KillAfter(file, levels.path(), claim, frames);
      if (frames < kWinFrame) {
        ASSERT_EQ(left, kBefore) << "not won yet";
      } else if (frames < kClaimFrame) {
        ASSERT_EQ(left, won) << "the whole win is stored when the level is won";
      } else {
        ASSERT_EQ(left, claimed) << "the claim adds its coins in one go";
      }
    }
  }
}

}  // namespace
