// The game program: command line, services, engine and modules, scenes, frame loop.

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <CLI/CLI.hpp>
#include <exception>
#include <fstream>
#include <iostream>
#include <optional>

#include "app/Automation.h"
#include "app/Options.h"
#include "app/PageCommands.h"
#include "app/Services.h"
#include "app/StateDump.h"
#include "platform/Engine.h"
#include "platform/FrameLoop.h"
#include "platform/RenderSystem.h"
#include "platform/net/HttpClient.h"
#include "platform/DeviceIdentity.h"
#include "platform/services/Analytics.h"
#include "platform/services/PushMessaging.h"
#include "platform/services/RemoteConfig.h"
#include "platform/Settings.h"
#include "platform/Paths.h"
#include "platform/Window.h"
#include "platform/WindowPlacement.h"
#include "platform/assets/AssetFolders.h"
#include "platform/StoreSync.h"
#include "platform/SystemActions.h"
#include "platform/audio/AddAudio.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"
#include "puzzle/LevelLoader.h"
#include "scenes/EditorScene.h"
#include "scenes/GameplayScene.h"
#include "scenes/SceneRegistry.h"
#include "scenes/SortingLayers.h"
#include "scenes/SplashScene.h"

namespace {

// Returned when the window does not open, the script cannot be read, the screenshot cannot be
// saved, or an exception ends Run.
constexpr int kExitFailure = 1;
// Returned for a scene name that is not registered, and for a LEVEL_FILE given with a scene other
// than the editor.
constexpr int kExitBadScene = 2;
// Returned when the level to play or the level to edit is refused before the first scene loads.
constexpr int kExitBadLevel = 3;

const char* Describe(engine::LoopEnd end) {
  switch (end) {
    case engine::LoopEnd::FrameLimit: return "frame limit reached";
    case engine::LoopEnd::TimeLimit: return "time limit reached";
    case engine::LoopEnd::WindowClosed: return "window closed";
    case engine::LoopEnd::QuitRequested: return "quit requested";
  }
  // Reached only by a value that matches no case above; the log line then has an empty reason.
  return "";
}

// Names the asset folders in the log, loudly when none is there (a broken install).
void ReportAssetFolders() {
  std::string names;
  bool found = false;
  for (const auto& folder : engine::AssetFolders()) {
    // The error_code overload gives false for a folder that cannot be examined, where the other
    // overload would throw and end the run. After the first hit the test is skipped, but the loop
    // goes on so that the log names each folder.
    std::error_code ec;
    found = found || std::filesystem::is_directory(folder, ec);
    names += (names.empty() ? "" : ", ") + folder.string();
  }
  if (found)
    spdlog::info("tornel: assets from {}", names);
  else
    spdlog::error("tornel: no asset folder found (looked for {}); reinstall the game or set {}", names,
                  engine::kAssetPathVariable);
}

// Builds the run in dependency order: services, window, engine, modules, scenes, then automation
// or the frame loop. Locals are destroyed in reverse, so the engine goes before the window it
// draws to, and both go before `services`. Returns the process exit code; the early returns skip
// the saving of the window placement and the screenshot.
int Run(const AppOptions& options) {
  Services services = StartServices(options);
  ReportAssetFolders();

  // The window outlives the engine: the render module's textures must go first.
  std::unique_ptr<engine::Window> window;
  const std::filesystem::path placementFile = engine::Paths::FromEnvironment().WindowFile();
  engine::WindowPlacement placement;
  // A headless run leaves `window` null, which later picks the windowless render and input
  // modules, and neither reads nor writes the placement file.
  if (!options.headless) {
    placement = engine::WindowPlacement::Load(placementFile);
    window = engine::Window::Open(
        {.title = "Tornel",
         .size = placement.size,
         .position = placement.position,
         .fullscreen = placement.fullscreen,
         .vsync = !options.noVsync});
    if (!window) return kExitFailure;
  }

  // Only the store and the settings are moved out of `services`; its analytics folder is still
  // read below.
  engine::Engine engine(std::move(services.store));
  // Must come before the modules that read settings, such as the remote configuration, whose
  // address is looked up while it is built.
  engine.settings() = std::move(services.settings);
  auto& render = window ? engine.AddModule(std::make_unique<engine::RenderSystem>(*window))
                        : engine.AddModule(std::make_unique<engine::RenderSystem>());
  AddSortingLayers(render);
  if (window)
    engine.AddModule(std::make_unique<engine::Input>(*window));
  else
    engine.AddModule(std::make_unique<engine::Input>());
  engine.AddModule(std::make_unique<engine::UiSystem>());
  const std::filesystem::path& kept = services.analyticsFolder;  // empty: nothing kept on disk
  if (!kept.empty()) engine.AddModule(std::make_unique<engine::Analytics>(kept));
  engine.AddModule(std::make_unique<engine::DeviceIdentity>(kept));
  // Created before RemoteConfig, which is handed this reference.
  auto& http = engine.AddModule(std::make_unique<engine::HttpClient>());
  engine.AddModule(std::make_unique<engine::RemoteConfig>(
      engine.clock(), http,
      engine::RemoteConfigSource{engine.settings().GetString(engine::setting::RemoteConfigUrl),
                                 engine::RemoteConfig::BundledDocument(),
                                 kept.empty() ? std::filesystem::path() : kept / engine::RemoteConfig::kActivatedFileName}));
  engine.AddModule(std::make_unique<engine::PushMessaging>(
      kept.empty() ? std::filesystem::path() : kept / engine::PushMessaging::kRecordFileName));
  engine::AddAudio(engine, options.headless);
  engine::AddStoreSync(engine);
  engine.AddModule(std::make_unique<engine::SystemActions>(window ? engine::PlatformActions() : nullptr));
  engine::PhysicsWorld::InstallStandardWorlds(engine);
  RegisterScenes(engine.scenes());
  const std::string gameplay(kGameplaySceneName);
  // A level file wins over a level number when both are given. A negative number means that no
  // level was chosen, so 0 is a valid choice.
  if (!options.levelFile.empty()) {
    // Checked here once; the scene plays what this found, also when it is loaded again.
    LevelResult level = LoadLevelFile(options.levelFile);
    // Tested before the result is moved into the scene builder; a refused file ends the run here
    // with its own exit code.
    if (!level.ok()) {
      spdlog::error("tornel: --level-file refused: {}", level.error());
      return kExitBadLevel;
    }
    engine.scenes().Register(gameplay, GameplayLevelBuilder({0, options.levelFile, std::move(level)}));
  } else if (options.level >= 0) {
    engine.scenes().Register(gameplay, GameplaySceneBuilder(ShippedLevelFolder(), options.level));
  }
  const bool levelChosen = options.level >= 0 || !options.levelFile.empty();
  // A scene named by the user wins, then a chosen level, then the splash scene. With level 3 and
  // no scene the game opens in gameplay; with level 3 and a named scene it opens in that scene,
  // and level 3 is what the gameplay scene plays if loaded later.
  const std::string scene = !options.scene.empty() ? options.scene : levelChosen ? gameplay : std::string(kSplashSceneName);
  // The editor scene is registered only when it is the starting scene, so this must run before the
  // HasScene test below.
  if (scene == kEditorSceneName) {
    std::string error;
    if (!RegisterEditorScene(engine.scenes(), options.editFile, engine::Paths::FromEnvironment().data / "editor",
                             error)) {
      spdlog::error("tornel: LEVEL_FILE refused: {}", error);
      return kExitBadLevel;
    }
  } else if (!options.editFile.empty()) {
    spdlog::error("tornel: a LEVEL_FILE is edited with --scene {}; play one with --level-file", kEditorSceneName);
    return kExitBadScene;
  }
  // Checked before loading so that a mistyped name gives a message and an exit code of its own.
  if (!engine.scenes().HasScene(scene)) {
    spdlog::error("tornel: no scene named '{}'; see --help for the scenes", scene);
    return kExitBadScene;
  }
  engine.scenes().LoadScene(scene);

  // In a page the automation lives as long as the frame loop, which keeps this frame.
  std::optional<Automation> pageAutomation;
  if (PageSendsCommands()) TakePageCommands(pageAutomation.emplace(engine, options.step));
  // The order is fixed: the script plays first, then the dump shows the state it left, then
  // commands are served. A dump returns at once, so with both options set no command is read from
  // standard input.
  if (options.dump || options.stdinCommands || !options.script.empty()) {
    Automation automation(engine, options.step);
    automation.SetUp();
    if (!options.script.empty()) {
      std::ifstream script(options.script);
      if (!script) {
        spdlog::error("tornel: cannot read the script {}; check the path", options.script);
        return kExitFailure;
      }
      PlayScript(automation, script);
    }
    if (options.dump) {
      // An indent of -1 keeps the object on one line. The replace handler substitutes invalid
      // UTF-8, where the default handler would throw and lose the whole dump.
      std::cout << DumpState().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
      return 0;
    }
    if (options.stdinCommands) ServeCommands(automation, std::cin, std::cout);
    // Serving commands is a whole run, so the frame loop does not follow it. A script on its own
    // continues into the loop from the state it reached, unless it asked to quit.
    if (options.stdinCommands || automation.quit()) return 0;
  }

  const engine::LoopOptions loop{.maxFrames = static_cast<std::uint64_t>(options.frames),
                                 .maxSeconds = options.seconds,
                                 .targetFrameRate = options.fps,
                                 .fixedStep = options.step};
  // The window pointer is null in a headless run.
  const engine::LoopEnd end = engine::RunFrameLoop(engine, window.get(), loop);
  spdlog::info("tornel: {} after {} frames", Describe(end), engine.clock().frameCount);
  // The program ends with the engine: no waiting on the audio device's threads.
  if (auto* audio = engine.GetModule<engine::AudioSystem>()) audio->LeaveDeviceToExit();

  if (window) {  // the next run opens as this one closes
    placement.size = window->windowedSize();
    placement.fullscreen = window->fullscreen();
    // In full screen the position loaded at start-up is kept, so a later return to a window still
    // has a windowed place to go to. The size needs no such test because windowedSize is asked
    // for.
    if (!placement.fullscreen) placement.position = window->position();
    placement.Save(placementFile);
  }
  // `render` refers to a module owned by the engine, so the picture must be taken before Run
  // returns. A failed save turns an otherwise normal run into exit code 1.
  if (!options.screenshot.empty() && !render.SaveScreenshot(options.screenshot)) return kExitFailure;
  return 0;
}

}  // namespace

// Parses the options, runs the game and turns an escaped exception into an exit code. CLI11_PARSE
// returns from main by itself for a help request or a bad argument, so nothing below it runs then.
int main(int argc, char** argv) {
  AppOptions options;
  CLI::App cli{"Tornel, a screw-sorting puzzle game."};
  AddOptions(cli, options);
  CLI11_PARSE(cli, argc, argv);
  // Automation answers on standard output and steps frames itself.
  if (options.dump || options.stdinCommands) options.headless = true;

  // Starts as failure, so an exception thrown in Run leaves 1 as the exit code.
  int code = kExitFailure;
  try {
    code = Run(options);
  } catch (const std::exception& e) {
    spdlog::critical("tornel: stopped by an unexpected error: {}", e.what());
  }
  // Run has returned or unwound by now, so its engine and window are already destroyed when SDL is
  // shut down.
  engine::QuitSdlButAudio();
  return code;
}
