#pragma once
// Starting the gameplay scene in a fresh engine with the modules the game runs with, for
// the level benchmarks: drawing into a software renderer, or headless.

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/RenderSystem.h"
#include "platform/audio/AddAudio.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiSystem.h"
#include "scenes/GameplayScene.h"
#include "scenes/SortingLayers.h"

namespace bench {

inline constexpr int kFramesPerSecond = 60;
inline constexpr float kStep = 1.0f / kFramesPerSecond;

inline double MsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The engine the game runs with: drawing into `target`, or headless when it is null.
inline void AddModules(engine::Engine& engine, SDL_Renderer* target) {
  auto render = target ? std::make_unique<engine::RenderSystem>(target, engine::ScreenMetrics{})
                       : std::make_unique<engine::RenderSystem>();
  AddSortingLayers(engine.AddModule(std::move(render)));
  engine.AddModule(std::make_unique<engine::Input>());
  engine.AddModule(std::make_unique<engine::UiSystem>());
  engine::AddAudio(engine, true);
  engine::PhysicsWorld::InstallStandardWorlds(engine);
}

// Starts the gameplay scene as `builder` builds it and runs it to its second frame; the
// milliseconds that took.
inline double StartMs(engine::Engine& engine, engine::SceneBuilder builder) {
  const std::string scene(kGameplaySceneName);
  engine.scenes().Register(scene, std::move(builder));
  const auto start = std::chrono::steady_clock::now();
  engine.scenes().LoadScene(scene);
  engine.Frame(kStep);
  engine.Frame(kStep);
  return MsSince(start);
}

}  // namespace bench
