/*
 * Gives the scene manager each scene's name with the function that builds it, without building any
 * scene yet.
 */
#include "scenes/SceneRegistry.h"

#include <string>

#include "platform/Engine.h"
#include "scenes/DailyChallengeScene.h"
#include "scenes/DemoScene.h"
#include "scenes/GameplayScene.h"
#include "scenes/HomeScene.h"
#include "scenes/PhysicsBenchScene.h"
#include "scenes/SplashScene.h"
#include "scenes/UiGalleryScene.h"
#include "shell/SceneFlow.h"

void RegisterScenes(engine::SceneManager& scenes) {
  scenes.Register(std::string(kDemoSceneName), BuildDemoScene);
  RegisterUiGalleryScene(scenes);
  RegisterPhysicsBenchScene(scenes);
  RegisterGameplayScene(scenes);
  // The name is a constant of SceneFlow, so a rename there carries over to this registration.
  scenes.Register(std::string(SceneFlow::kDailyScene), BuildDailyChallengeScene);
  scenes.Register(std::string(kHomeSceneName), BuildHomeScene);
  scenes.Register(std::string(kSplashSceneName), BuildSplashScene);
}
