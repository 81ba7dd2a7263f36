#pragma once
// The gameplay scene on a headless engine with the modules the game runs with (render,
// input, UI, physics), over levels written into a temporary folder or the shipped ones.
// One frame is one physics step.

#include <fstream>
#include <memory>
#include <string>

#include "level/GameManager.h"
#include "platform/RenderSystem.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiSystem.h"
#include "platform/TempFolder.h"
#include "puzzle/Screw.h"
#include "puzzle/ScrewManager.h"
#include "scenes/GameplayScene.h"
#include "scenes/SortingLayers.h"
#include "state/PrefManager.h"
#include "support/EngineFixture.h"

class PuzzleTest : public EngineTest {
 protected:
  PuzzleTest() {
    AddSortingLayers(engine.AddModule(std::make_unique<engine::RenderSystem>()));
    engine.AddModule(std::make_unique<engine::Input>());
    engine.AddModule(std::make_unique<engine::UiSystem>());
    engine::PhysicsWorld::InstallStandardWorlds(engine);
  }

  // Loads "Gameplay" playing level `number` of `folder` and runs until the board manager
  // has set the level up.
  void Play(const std::filesystem::path& folder, int number) {
    Manager::PrefManager::SetInt("LevelNo", number);
    engine.scenes().Register(std::string(kGameplaySceneName), GameplaySceneBuilder(folder));
    engine.scenes().LoadScene(std::string(kGameplaySceneName));
    Frames(2);
  }

  // Writes `json` as level_000.json of a temporary folder and plays it.
  void PlayLevelText(const std::string& json) {
    std::ofstream(levels / "level_000.json") << json;
    Play(levels.path(), 0);
  }

  // Runs frames until `done` holds, at most `limit`; returns whether it held.
  template <class Done>
  bool RunUntil(Done done, int limit = 500) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  ScrewManager& Board() { return *ScrewManager::Inst(); }
  GameManager& Game() { return *GameManager::Instance(); }
  // Whether the out-of-space popup is showing.
  bool Lost() { return Game().OutOfSpace->activeSelf(); }

  Screw& ScrewNamed(const std::string& name) {
    for (Screw* s : engine::FindObjectsOfType<Screw>(true))
      if (s->gameObject().name == name) return *s;
    ADD_FAILURE() << "no screw named " << name;
    return *engine::FindObjectOfType<Screw>(true);
  }

  // A player's tap on the screw: press and release at its position, then one frame.
  void Touch(Screw& screw) {
    engine::Input::Find()->PressAtWorld(screw.transform().position());
    engine::Input::Find()->Release();
    Frames(1);
  }

  Slot& BoxSlot(int box, int slot) { return Board().Level[0].tiles[box].Tiles[slot]; }

  TempFolder levels;
};
