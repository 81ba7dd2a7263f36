/*
 * Fills the logo and runs a clock each frame, then hands over to SceneFlow, whose true result
 * marks the splash as shown.
 */
#include "shell/LoadingSplash.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/ui/Image.h"
#include "shell/SceneFlow.h"
#include "state/CrossSceneState.h"

namespace {

constexpr double kHandOverSeconds = 0.9;
constexpr float kExtraFillPerFrame = 0.001f;

}  // namespace

void LoadingSplash::loadscen() {
  if (SceneFlow::FromSplash(false) && runState) runState->splashlodel = true;
}

void LoadingSplash::Update() {
  const float dt = engine::Engine::Current().clock().deltaTime;
  if (LogoFill) LogoFill->fillAmount = std::min(1.0f, LogoFill->fillAmount + dt + kExtraFillPerFrame);
  // The first frame only turns -1 into 0, so its own delta is not counted.
  elapsed_ = elapsed_ < 0 ? 0 : elapsed_ + dt;
  // Asked again every frame until the scene changes; the load happens once.
  if (elapsed_ >= kHandOverSeconds) loadscen();
}
