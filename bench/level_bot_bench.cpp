// The largest shipped level (by screws) in the headless engine on the game's fixed step:
// how long the level takes to set up, what a whole engine frame costs while a bot plays it
// through the player's input path, and the process's peak resident memory.
//
// A plain program rather than Google Benchmark cases: the figures are percentiles of a
// played session, which one timed loop body cannot express.

#include <sys/resource.h>

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "level/GameManager.h"
#include "platform/Engine.h"
#include "platform/Percentile.h"
#include "platform/RenderSystem.h"
#include "platform/audio/AddAudio.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiSystem.h"
#include "puzzle/LevelLoader.h"
#include "puzzle/Screw.h"
#include "puzzle/ScrewManager.h"
#include "scenes/GameplayScene.h"
#include "scenes/SortingLayers.h"
#include "state/PrefManager.h"
#include "state/StoreKeys.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kStep = 1.0f / 60.0f;  // the headless loop's default frame
constexpr int kLoads = 20;
constexpr std::size_t kPlayFrames = 2000;
constexpr int kTapEveryFrames = 6;
// A bot with nothing to tap for this long (every screw left covered) starts over.
constexpr int kStuckFrames = 600;
constexpr int kMaxSetUpFrames = 10;
constexpr double kFrameGoalMs = 0.2;
constexpr double kSetUpGoalMs = 5.0;
constexpr double kMemoryGoalMb = 150.0;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

using engine::Percentile;

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

struct Largest {
  int number = -1;
  std::size_t screws = 0;
};

Largest LargestShippedLevel() {
  Largest best;
  for (const LevelFileResult& file : LoadLevelFolder(ShippedLevelFolder()).levels)
    if (const LevelData* level = file.result.level(); level && level->screws.size() > best.screws)
      best = {file.number, level->screws.size()};
  return best;
}

// The engine with the modules the headless game runs with, and the store of a player who
// has reached the level: every booster introduced, so no unlock gift covers the board.
struct HeadlessGame {
  explicit HeadlessGame(int played) : level(played) {
    AddSortingLayers(engine.AddModule(std::make_unique<engine::RenderSystem>()));
    input = &engine.AddModule(std::make_unique<engine::Input>());
    engine.AddModule(std::make_unique<engine::UiSystem>());
    engine::AddAudio(engine, true);
    engine::PhysicsWorld::InstallStandardWorlds(engine);
    engine.scenes().Register(scene, GameplaySceneBuilder(ShippedLevelFolder(), level));
    for (const IntKey& gift : {StoreKeys::Ud, StoreKeys::UH, StoreKeys::Ham, StoreKeys::Bx, StoreKeys::Sd})
      Manager::PrefManager::SetInt(gift.name, 1);
  }

  // Loads the level and runs to the end of the first frame after the board manager has
  // set it up; returns the milliseconds that took.
  double Load() {
    // A win stores the next level; the player comes back to this one.
    Manager::PrefManager::SetInt(StoreKeys::LevelNo.name, level);
    const Clock::time_point start = Clock::now();
    engine.scenes().LoadScene(scene);
    engine.Frame(kStep);  // the scene is built at the end of this frame
    for (int i = 0; i < kMaxSetUpFrames && !SetUp(); ++i) engine.Frame(kStep);
    engine.Frame(kStep);
    return MsSince(start);
  }

  static bool SetUp() {
    const ScrewManager* manager = ScrewManager::Inst();
    return manager && manager->levelInstance;
  }

  const int level;
  engine::Engine engine;
  engine::Input* input = nullptr;
  const std::string scene{kGameplaySceneName};
};

// Plays like an impatient player: waits until nothing is lifted or flying, then taps an
// uncovered screw, of the current box's colour when there is one.
class Bot {
 public:
  explicit Bot(engine::Input& input) : input_(input) {}

  // Called once before each frame.
  void BeforeFrame() {
    ++sinceTap_;
    if (sinceTap_ < kTapEveryFrames || !AtRest()) return;
    Screw* screw = Choose();
    if (!screw) return;
    input_.PressAtWorld(screw->transform().position());
    input_.Release();
    sinceTap_ = 0;
    ++taps_;
  }

  // Nothing happened for a long while: no screw could be tapped.
  bool stuck() const { return sinceTap_ > kStuckFrames; }
  void Restart() { sinceTap_ = 0; }
  int taps() const { return taps_; }

 private:
  static bool AtRest() {
    const ScrewManager* manager = ScrewManager::Inst();
    if (!manager || manager->busy()) return false;
    // A lifted or flying screw belongs to no parent.
    for (Screw* screw : engine::FindObjectsOfType<Screw>())
      if (!screw->transform().parent()) return false;
    return true;
  }

  static Screw* Choose() {
    ScrewManager::Tile* box = ScrewManager::Inst()->CurrentBox();
    Screw* any = nullptr;
    for (Screw* screw : engine::FindObjectsOfType<Screw>()) {
      if (!screw->enabled() || screw->Isice || screw->DefaultLock || screw->IsCovered()) continue;
      if (box && screw->screwColor == box->screwColor) return screw;
      if (!any) any = screw;
    }
    return any;
  }

  engine::Input& input_;
  int sinceTap_ = 0;
  int taps_ = 0;
};

bool Won() {
  const ScrewManager* manager = ScrewManager::Inst();
  return manager && manager->CompletePanel && manager->CompletePanel->activeSelf();
}

bool Lost() {
  const GameManager* game = GameManager::Instance();
  return game && game->OutOfSpace && game->OutOfSpace->activeSelf();
}

double PeakResidentMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}

}  // namespace

int main() {
  spdlog::set_level(spdlog::level::warn);
  const Largest level = LargestShippedLevel();
  if (level.number < 0) {
    std::fprintf(stderr, "level_bot_bench: no shipped level loads; run tornel_levelcheck on assets/levels\n");
    return 1;
  }
  HeadlessGame game(level.number);
  std::printf("level %d (%zu screws), frames of %.4f s\n", level.number, level.screws, kStep);

  std::vector<double> setUp;
  for (int i = 0; i < kLoads; ++i) setUp.push_back(game.Load());
  const double setUpMedian = Percentile(setUp, 0.5);
  std::printf("set-up: median %.2f ms, p90 %.2f ms, first %.2f ms (%d loads)   goal < %.0f ms: %s\n", setUpMedian,
              Percentile(setUp, 0.9), setUp.front(), kLoads, kSetUpGoalMs, Verdict(setUpMedian < kSetUpGoalMs));

  Bot bot(*game.input);
  std::vector<double> frames;
  frames.reserve(kPlayFrames);
  int wins = 0, losses = 0, stuck = 0;
  while (frames.size() < kPlayFrames) {
    if (Won() || Lost() || bot.stuck()) {
      wins += Won();
      losses += Lost();
      stuck += !Won() && !Lost();
      game.Load();
      bot.Restart();
      continue;
    }
    bot.BeforeFrame();
    const Clock::time_point start = Clock::now();
    game.engine.Frame(kStep);
    frames.push_back(MsSince(start));
  }
  const double p99 = Percentile(frames, 0.99);
  std::printf("frames: median %.3f ms, p99 %.3f ms, max %.3f ms (%zu frames, %d taps, %d won, %d lost, %d stuck)"
              "   goal p99 < %.1f ms: %s\n",
              Percentile(frames, 0.5), p99, Percentile(frames, 1.0), frames.size(), bot.taps(), wins, losses, stuck,
              kFrameGoalMs, Verdict(p99 < kFrameGoalMs));

  const double rss = PeakResidentMb();
  std::printf("peak RSS: %.1f MB   goal < %.0f MB: %s\n", rss, kMemoryGoalMb, Verdict(rss < kMemoryGoalMb));
  return 0;
}
