#pragma once
// The home scene on a headless engine with the modules the game runs with, the store
// seeded before the scene loads, and a player's clicks through the automation.

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "app/Automation.h"
#include "home/Home_Screen.h"
#include "home/MapManagment.h"
#include "home/MapMovement.h"
#include "platform/RenderSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"
#include "scenes/GameplayScene.h"
#include "scenes/HomeScene.h"
#include "scenes/SortingLayers.h"
#include "state/CrossSceneState.h"
#include "state/PrefManager.h"
#include "support/EngineFixture.h"

class HomeTest : public EngineTest {
 protected:
  HomeTest() {
    AddSortingLayers(engine.AddModule(std::make_unique<engine::RenderSystem>()));
    engine.AddModule(std::make_unique<engine::Input>());
    engine.AddModule(std::make_unique<engine::UiSystem>());
    engine.scenes().Register(std::string(kHomeSceneName), BuildHomeScene);
    engine.scenes().Register(std::string(kGameplaySceneName), [](engine::Scene&) {});
  }

  // Stores `ints`, loads "Home" and runs its set-up frames. The splash overlay is marked as
  // already shown unless `splash`.
  void Open(std::initializer_list<std::pair<const char*, int>> ints, bool splash = false) {
    for (const auto& [key, value] : ints) Manager::PrefManager::SetInt(key, value);
    if (!CrossSceneState::Inst()) engine::GameObject::Create("CrossSceneState").AddComponent<CrossSceneState>();
    CrossSceneState::Inst()->splashlodel = !splash;
    engine.scenes().LoadScene(std::string(kHomeSceneName));
    automation.SetUp();
  }

  // Runs frames until `done` holds, at most `limit`; returns whether it held.
  template <class Done>
  bool RunUntil(Done done, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  nlohmann::ordered_json Click(const std::string& name) { return automation.Execute("click " + name); }
  int Pref(const char* key) { return Manager::PrefManager::GetInt(key, 0); }
  std::string Scene() { return engine.scenes().activeScene().name(); }

  MapManagment& Map() { return *MapManagment::Inst(); }
  Home_Screen& Screen() { return *Home_Screen::Inst(); }
  float Fill(int home) {
    return Map().AllHomes[home]->GetComponent<engine::SpriteRenderer>()->GetFloat(
        engine::SpriteRenderer::kFillAmount, 1.0f);
  }
  bool Locked(int home) { return Map().AllHomes[home]->transform().GetChild(0)->gameObject().activeSelf(); }

  Automation automation{engine, kStep};
};
