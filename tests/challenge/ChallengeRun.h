#pragma once
// The game's scenes on a headless engine over a store file, driven by the automation as the
// player bot drives the game: a player far enough for the home map, the level of the day
// opened from its button and played to the win with the solver's taps.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Automation.h"
#include "challenge/DailyChallenge.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/RenderSystem.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiSystem.h"
#include "scenes/HomeScene.h"
#include "scenes/SceneRegistry.h"
#include "scenes/SortingLayers.h"
#include "state/CalendarDays.h"
#include "state/ChallengeRecord.h"

struct ChallengeRun {
  static constexpr float kStep = 1.0f / 60.0f;
  // A player of the home map who has met ice and ropes, every booster gift given.
  static constexpr int kLevelNo = 30;

  explicit ChallengeRun(const std::filesystem::path& file) : engine(engine::PreferenceStore::Open(file)), bot(engine, kStep) {
    AddSortingLayers(engine.AddModule(std::make_unique<engine::RenderSystem>()));
    engine.AddModule(std::make_unique<engine::Input>());
    engine.AddModule(std::make_unique<engine::UiSystem>());
    engine::PhysicsWorld::InstallStandardWorlds(engine);
    RegisterScenes(engine.scenes());
    for (const char* line : {"set-pref LevelNo int 30", // kLevelNo
                            "set-pref Ud int 1", "set-pref UH int 1", "set-pref Ham int 1",
                             "set-pref Bx int 1"})
      Do(line);
    engine.scenes().LoadScene(std::string(kHomeSceneName));
    bot.SetUp();
    Do("wait 4");  // the splash over the home map of a run's first scene
  }

  nlohmann::ordered_json Do(const std::string& line) {
    nlohmann::ordered_json answer = bot.Execute(line);
    EXPECT_FALSE(answer.contains("error")) << line << ": " << answer.dump();
    return answer;
  }

  const levelgen::DailyLevel& Level() {
    return DailyChallenge::Shared().Wait(ChallengeRecord::Today(), DailyChallenge::PlayerTier());
  }

  // From the home map into the level of the day.
  void Open() {
    Do("click DailyChallengeButton");
    Level();  // the worker's level, proven
    Do("wait 0.5");
    Do("click Play");
    Do("wait 1");
  }

  // Every tap of the solver's win but the last `spare`.
  void Play(std::size_t spare = 0) {
    const std::vector<std::string>& taps = Level().solution;
    for (std::size_t i = 0; i + spare < taps.size(); ++i) Tap(taps[i]);
  }

  void Tap(const std::string& screw) {
    Do("tap-screw " + screw);
    Do("wait 0.3");
    Do("settle");
  }

  void Frame() { engine.Frame(kStep); }

  engine::Engine engine;
  Automation bot;
};
