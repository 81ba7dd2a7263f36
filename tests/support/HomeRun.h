#pragma once
// The home scene on a store file, as the game runs it headless (render, input and UI, no
// window), for tests that kill a child process running it. `build` replaces the scene's
// builder when a test needs something in place before the scene is made. The level of the
// day the home screen starts making is waited for: a worker thread still allocating when a
// test forks can leave the child a lock that nobody will ever release.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "challenge/DailyChallenge.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/RenderSystem.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"
#include "scenes/HomeScene.h"
#include "scenes/SortingLayers.h"
#include "state/ChallengeRecord.h"

struct HomeRun {
  static constexpr float kStep = 0.02f;

  explicit HomeRun(const std::filesystem::path& file, std::function<void(engine::Scene&)> build = BuildHomeScene)
      : engine(engine::PreferenceStore::Open(file)) {
    AddSortingLayers(engine.AddModule(std::make_unique<engine::RenderSystem>()));
    engine.AddModule(std::make_unique<engine::Input>());
    engine.AddModule(std::make_unique<engine::UiSystem>());
    engine.scenes().Register(std::string(kHomeSceneName), std::move(build));
    engine.scenes().LoadScene(std::string(kHomeSceneName));
    engine.Frame(kStep);
    engine.Frame(kStep);
    DailyChallenge::Shared().Wait(ChallengeRecord::Today(), DailyChallenge::PlayerTier());
  }
  void Frame() { engine.Frame(kStep); }

  engine::Engine engine;
};
