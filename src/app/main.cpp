// The game program: command line, services, engine and modules, scenes, frame loop.

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <CLI/CLI.hpp>
#include <exception>

#include "app/Options.h"
#include "app/Services.h"
#include "platform/Engine.h"
#include "platform/FrameLoop.h"
#include "platform/RenderSystem.h"
#include "platform/Settings.h"
#include "platform/Window.h"
#include "platform/audio/AddAudio.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"
#include "scenes/SceneRegistry.h"
#include "scenes/SortingLayers.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitBadScene = 2;

const char* Describe(engine::LoopEnd end) {
  switch (end) {
    case engine::LoopEnd::FrameLimit: return "frame limit reached";
    case engine::LoopEnd::TimeLimit: return "time limit reached";
    case engine::LoopEnd::WindowClosed: return "window closed";
    case engine::LoopEnd::QuitRequested: return "quit requested";
  }
  return "";
}

int Run(const AppOptions& options) {
  Services services = StartServices(options);

  // The window outlives the engine: the render module's textures must go first.
  std::unique_ptr<engine::Window> window;
  if (!options.headless) {
    window = engine::Window::Open({.title = "Tornel", .size = {540, 960}, .vsync = !options.noVsync});
    if (!window) return kExitFailure;
  }

  engine::Engine engine(std::move(services.store));
  engine.settings() = std::move(services.settings);
  auto& render = window ? engine.AddModule(std::make_unique<engine::RenderSystem>(*window))
                        : engine.AddModule(std::make_unique<engine::RenderSystem>());
  AddSortingLayers(render);
  if (window)
    engine.AddModule(std::make_unique<engine::Input>(*window));
  else
    engine.AddModule(std::make_unique<engine::Input>());
  engine.AddModule(std::make_unique<engine::UiSystem>());
  engine::AddAudio(engine, options.headless);
  engine::PhysicsWorld::InstallStandardWorlds(engine);
  RegisterScenes(engine.scenes());
  if (!engine.scenes().HasScene(options.scene)) {
    spdlog::error("tornel: no scene named '{}'; see --help for the scenes", options.scene);
    return kExitBadScene;
  }
  engine.scenes().LoadScene(options.scene);

  const engine::LoopOptions loop{.maxFrames = static_cast<std::uint64_t>(options.frames),
                                 .maxSeconds = options.seconds,
                                 .targetFrameRate = options.fps,
                                 .fixedStep = options.step};
  const engine::LoopEnd end = engine::RunFrameLoop(engine, window.get(), loop);
  spdlog::info("tornel: {} after {} frames", Describe(end), engine.clock().frameCount);

  if (!options.screenshot.empty() && !render.SaveScreenshot(options.screenshot)) return kExitFailure;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  AppOptions options;
  CLI::App cli{"Tornel, a screw-sorting puzzle game."};
  AddOptions(cli, options);
  CLI11_PARSE(cli, argc, argv);

  int code = kExitFailure;
  try {
    code = Run(options);
  } catch (const std::exception& e) {
    spdlog::critical("tornel: stopped by an unexpected error: {}", e.what());
  }
  SDL_Quit();
  return code;
}
