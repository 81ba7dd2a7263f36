#pragma once
// The home scene on a store file, as the game runs it headless (render, input and UI, no
// window), for tests that kill a child process running it. `build` replaces the scene's
// builder when a test needs something in place before the scene is made.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/RenderSystem.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"
#include "scenes/HomeScene.h"
#include "scenes/SortingLayers.h"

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
  }
  void Frame() { engine.Frame(kStep); }

  engine::Engine engine;
};
