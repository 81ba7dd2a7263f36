/*
 * Turns the end of the splash, the end of a level or a request to play into one scene load. The
 * choice rests on the stored level, the active scene's name and the run's fromEditor flag. That
 * flag is set by PlayFromEditor and cleared by BackToEditor, so it outlives the scene load in
 * between.
 */
#include "shell/SceneFlow.h"

#include <string>

#include "platform/Engine.h"
#include "shell/LoadingScreen.h"
#include "state/CrossSceneState.h"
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

void SceneFlow::AfterWin(bool nextLevelHeld) {
  if (FromEditor()) return BackToEditor();
  if (InDaily()) return Load(kHomeScene);
  // With the next level held, stored level 9 loads Gameplay, while 10 loads Home because the home
  // map is open.
  Load(!HomeMapOpen() && nextLevelHeld ? kGameplayScene : kHomeScene);
}

void SceneFlow::AfterGiveUp(bool toHome) {
  // A retry passes this test with the flag still set, so a later win still returns to the editor.
  if (FromEditor() && toHome) return BackToEditor();
  if (InDaily()) return Load(toHome ? kHomeScene : kDailyScene);
  Load(toHome && HomeMapOpen() ? kHomeScene : kGameplayScene);
}

void SceneFlow::OutOfLives() {
  if (FromEditor()) return BackToEditor();
  Load(kHomeScene);
}

void SceneFlow::PlayFromEditor() {
  if (CrossSceneState* run = CrossSceneState::Inst()) run->fromEditor = true;
  Load(kGameplayScene);
}

bool SceneFlow::FromEditor() {
  const CrossSceneState* run = CrossSceneState::Inst();
  return run && run->fromEditor;
}

void SceneFlow::BackToEditor() {
  if (CrossSceneState* run = CrossSceneState::Inst()) run->fromEditor = false;
  Load(kEditorScene);
}

void SceneFlow::Play(LoadingScreen& loading) { loading.loadscene(std::string(kGameplayScene)); }

bool SceneFlow::InLevel() {
  const std::string& active = engine::Engine::Current().scenes().activeScene().name();
  return active == kGameplayScene || active == kDailyScene;
}

void SceneFlow::PlayDaily() { Load(kDailyScene); }

bool SceneFlow::InDaily() { return engine::Engine::Current().scenes().activeScene().name() == kDailyScene; }

void SceneFlow::Load(std::string_view scene) { engine::Engine::Current().scenes().LoadScene(std::string(scene)); }
