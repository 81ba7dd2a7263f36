#include "shell/SceneFlow.h"

#include <string>

#include "platform/Engine.h"
#include "shell/LoadingScreen.h"
#include "state/GeneralDataManager.h"

bool SceneFlow::HomeMapOpen(int levelNo) { return levelNo >= kFirstHomeLevel; }

bool SceneFlow::HomeMapOpen() { return HomeMapOpen(GeneralDataManager::LevelNo()); }

bool SceneFlow::FromSplash(bool onHomeMap) {
  if (!HomeMapOpen()) {
    Load(kGameplayScene);
    return true;
  }
  if (!onHomeMap) Load(kHomeScene);
  return false;
}

void SceneFlow::AfterWin(bool nextLevelHeld) { Load(!HomeMapOpen() && nextLevelHeld ? kGameplayScene : kHomeScene); }

void SceneFlow::AfterGiveUp(bool toHome) { Load(toHome && HomeMapOpen() ? kHomeScene : kGameplayScene); }

void SceneFlow::OutOfLives() { Load(kHomeScene); }

void SceneFlow::Play(LoadingScreen& loading) { loading.loadscene(std::string(kGameplayScene)); }

bool SceneFlow::InLevel() { return engine::Engine::Current().scenes().activeScene().name() == kGameplayScene; }

void SceneFlow::Load(std::string_view scene) { engine::Engine::Current().scenes().LoadScene(std::string(scene)); }
