/*
 * Ensures the run-wide audio, services and ads first, then builds a camera and a canvas whose
 * LoadingSplash receives the logo and the cross-scene state.
 */
#include "scenes/SplashScene.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Widgets.h"
#include "scenes/HomeArt.h"
#include "scenes/HomeViews.h"
#include "scenes/MenuCamera.h"
#include "scenes/PersistentAds.h"
#include "scenes/PersistentAudio.h"
#include "scenes/PersistentServices.h"
#include "shell/LoadingSplash.h"
#include "state/CrossSceneState.h"

void BuildSplashScene(engine::Scene&) {
  EnsurePersistentAudio();
  EnsurePersistentServices();
  EnsureGameServerClients();
  EnsurePersistentAds();
  CreateMenuCamera();
  engine::Canvas& canvas = engine::CreateCanvas("Splash");
  SplashViews views = BuildSplashView(canvas.transform());
  // Empties the logo before LoadingSplash gets it, so that the filling starts from nothing.
  views.logo.fillAmount = 0.0f;
  auto& splash = canvas.gameObject().AddComponent<LoadingSplash>();
  splash.LogoFill = &views.logo;
  splash.runState = CrossSceneState::Inst();
}
