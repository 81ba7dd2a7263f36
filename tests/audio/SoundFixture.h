#pragma once
// A headless engine with the asset loader, silent audio and haptics, the scenes "Home"
// and "Gameplay", and a SoundManager kept across loads, as the game arranges it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/assets/AssetLoader.h"
#include "platform/audio/AudioSystem.h"
#include "shell/SceneFlow.h"
#include "support/EngineFixture.h"

class SoundTest : public EngineTest {
 protected:
  // Seconds between the end of loading and the music call.
  static constexpr float kMusicDelay = 4.0f;

  explicit SoundTest(std::vector<std::filesystem::path> roots = engine::AssetLoader::DefaultRoots()) {
    engine.AddModule(std::make_unique<engine::AssetLoader>(engine.clock(), std::move(roots)));
    engine.AddModule(std::make_unique<engine::AudioSystem>(engine.clock(), true));
    engine.scenes().Register("Home", [](engine::Scene&) {});
    engine.scenes().Register("Gameplay", [](engine::Scene&) {});
    engine.scenes().LoadScene("Home");
    Frames(1);
  }

  SoundManager& SpawnManager() {
    engine::GameObject& holder = engine::GameObject::Create("Sound");
    engine::DontDestroyOnLoad(holder);
    auto& manager = holder.AddComponent<SoundManager>();
    manager.inLevel = &SceneFlow::InLevel;  // as its builder hands it
    return manager;
  }

  // Start, listing and loading take one frame each.
  void FinishLoading() { Frames(3); }
  void Seconds(float s) { Frames(static_cast<int>(s / kStep + 0.5f)); }

  static int ChildrenNamed(const SoundManager& manager, const std::string& name) {
    int n = 0;
    const engine::Transform& t = manager.transform();
    for (int i = 0; i < t.childCount(); ++i)
      if (t.GetChild(i)->gameObject().name == name) ++n;
    return n;
  }

  static std::vector<std::string> Ids(const std::vector<SoundManager::SoundInfo>& infos) {
    std::vector<std::string> ids;
    for (const auto& s : infos) ids.push_back(s.ID);
    return ids;
  }
};
