#pragma once
// The home and level scenes as the game runs them (render, input, UI, physics, the sound
// clips on silent audio, recorded haptics, a system that records the addresses it opens
// and the texts it shares), over a store kept in a file of a temporary
// folder, so that a test can restart the game on the same store. A player's presses go
// through the automation's clicks.

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Automation.h"
#include "audio/SoundManager.h"
#include "platform/Engine.h"
#include "platform/Haptics.h"
#include "platform/PreferenceStore.h"
#include "platform/RenderSystem.h"
#include "platform/SystemActions.h"
#include "platform/TempFolder.h"
#include "platform/assets/AssetLoader.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiSystem.h"
#include "puzzle/PlankLevel.h"
#include "scenes/GameplayScene.h"
#include "scenes/HomeScene.h"
#include "scenes/SortingLayers.h"
#include "shell/ToastManager.h"
#include "state/CrossSceneState.h"
#include "state/PrefManager.h"

class ScreensTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;
  static constexpr int kFirstHomeLevel = 10;
  // Loading the clips, then the wait before the music.
  static constexpr float kSoundsReadySeconds = 4.5f;

  ScreensTest() {
    std::ofstream(levels / "level_000.json") << PlankLevel({{"Red"}}, {{"Red"}, {"Red"}});
    Start();
  }

  // A fresh run of the game on the same store file.
  void Restart() {
    automation.reset();
    engine.reset();
    Start();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(kStep);
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kStep + 0.5f)); }

  // The home map (the player has finished the first levels), its splash already shown,
  // with the sounds loaded and the music started.
  void OpenHome() {
    Manager::PrefManager::SetInt("LevelNo", kFirstHomeLevel);
    if (!CrossSceneState::Inst()) engine::GameObject::Create("CrossSceneState").AddComponent<CrossSceneState>();
    CrossSceneState::Inst()->splashlodel = true;
    Load(std::string(kHomeSceneName));
  }
  // The level of one plank, with the sounds loaded.
  void OpenLevel() {
    Manager::PrefManager::SetInt("LevelNo", 0);
    Load(std::string(kGameplaySceneName));
  }

  nlohmann::ordered_json Click(const std::string& name) { return automation->Execute("click " + name); }
  std::vector<std::string> Popups() { return automation->Execute("dump")["popups"]; }
  nlohmann::ordered_json Switches() { return automation->Execute("dump")["settings"]; }

  SoundManager& Sound() { return *SoundManager::Inst(); }
  bool MusicPlaying() { return Sound().Is_Playing_Music("Music"); }
  // The click sounds playing now.
  int ClickSounds() {
    int n = 0;
    for (const SoundManager::PlayingSound& p : Sound()._playingAudioSources) n += p.SoundInfo.ID == "Btn";
    return n;
  }

  // The text of the toast on screen now (empty when none shows).
  std::string Toast() {
    ToastManager* toast = ToastManager::Inst();
    return toast && toast->canvasGroup && toast->canvasGroup->alpha > 0.0f && toast->toastText ? toast->toastText->text()
                                                                                              : std::string();
  }

  TempFolder store, levels;
  std::vector<engine::HapticKind> haptics;
  // What the system was asked to open and to share, and whether it can (a desktop with a
  // browser and a clipboard) or cannot (a headless machine).
  std::vector<std::string> opened, shared;
  bool systemHandles = true;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<Automation> automation;

 private:
  class SystemRecorder : public engine::SystemActionsBackend {
   public:
    explicit SystemRecorder(ScreensTest& test) : test_(test) {}
    bool OpenUrl(const std::string& url) override {
      if (test_.systemHandles) test_.opened.push_back(url);
      return test_.systemHandles;
    }
    bool Share(const std::string& text) override {
      if (test_.systemHandles) test_.shared.push_back(text);
      return test_.systemHandles;
    }

   private:
    ScreensTest& test_;
  };

  class HapticsRecorder : public engine::HapticsBackend {
   public:
    explicit HapticsRecorder(std::vector<engine::HapticKind>& played) : played_(played) {}
    void Play(engine::HapticKind kind, double) override { played_.push_back(kind); }

   private:
    std::vector<engine::HapticKind>& played_;
  };

  void Start() {
    engine = std::make_unique<engine::Engine>(engine::PreferenceStore::Open(store / "prefs.sqlite"));
    AddSortingLayers(engine->AddModule(std::make_unique<engine::RenderSystem>()));
    engine->AddModule(std::make_unique<engine::Input>());
    engine->AddModule(std::make_unique<engine::UiSystem>());
    engine::PhysicsWorld::InstallStandardWorlds(*engine);
    engine->AddModule(std::make_unique<engine::AssetLoader>(engine->clock(), engine::AssetLoader::DefaultRoots()));
    engine->AddModule(std::make_unique<engine::AudioSystem>(engine->clock(), true));
    engine->AddModule(std::make_unique<engine::Haptics>(engine->clock(), std::make_unique<HapticsRecorder>(haptics)));
    engine->AddModule(std::make_unique<engine::SystemActions>(std::make_unique<SystemRecorder>(*this)));
    engine->scenes().Register(std::string(kHomeSceneName), BuildHomeScene);
    engine->scenes().Register(std::string(kGameplaySceneName), GameplaySceneBuilder(levels.path()));
    automation = std::make_unique<Automation>(*engine, kStep);
  }

  void Load(const std::string& scene) {
    engine->scenes().LoadScene(scene);
    automation->SetUp();
    Seconds(kSoundsReadySeconds);
  }
};
