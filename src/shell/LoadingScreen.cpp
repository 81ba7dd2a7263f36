/*
 * Runs a load as cooperating routines: loadscene starts LoadRoutine, which starts the dots, polls
 * the held load frame by frame and awaits FillRoutine before it lets the scene activate.
 */
#include "shell/LoadingScreen.h"

#include <spdlog/spdlog.h>

#include "platform/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace {

constexpr float kFillFrom = 0.2f;
constexpr float kFillSeconds = 2.0f;
// The engine holds a background load at this progress until activation is allowed.
constexpr float kHeldProgress = 0.9f;

}  // namespace

void LoadingScreen::loadscene(std::string sceneName) { StartRoutine(LoadRoutine(std::move(sceneName))); }

engine::Routine LoadingScreen::LoadRoutine(std::string sceneName) {
  StartRoutine(DotRoutine());
  const auto load = engine::Engine::Current().scenes().LoadSceneAsync(sceneName);
  // DotRoutine is already running by now, so a refused scene leaves the label animating.
  if (!load) co_return;
  load->allowSceneActivation = false;
  while (!load->isDone) {
    // Progress stays at the held value until activation goes through, so without the flag later
    // passes of this loop would start the fill again.
    if (load->progress >= kHeldProgress && !isPowerUpFilled) {
      isPowerUpFilled = true;
      co_await FillRoutine();
      load->allowSceneActivation = true;
    }
    co_await engine::NextFrame();
  }
}

engine::Routine LoadingScreen::FillRoutine() {
  // Ending here resumes LoadRoutine, which then allows activation without the two-second wait.
  if (!fillImage) {
    spdlog::warn("LoadingScreen: no bar to fill on '{}'; the scene loads without it", gameObject().name);
    co_return;
  }
  fillImage->fillAmount = kFillFrom;
  engine::Tween fill = engine::TweenFill(*fillImage, 1.0f, kFillSeconds);
  while (fill.IsActive()) co_await engine::NextFrame();
}

engine::Routine LoadingScreen::DotRoutine() {
  while (true) {
    if (loadingText) loadingText->SetText(baseText + std::string(dotCount, '.'));
    dotCount = (dotCount + 1) % 4;
    co_await engine::Wait(animationSpeed);
  }
}
