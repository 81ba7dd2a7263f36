#include "shell/ToastManager.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/Time.h"

namespace {
// The fade starts at half opacity and loses one unit of alpha per second.
constexpr float kFadeStartAlpha = 0.5f;
constexpr float kUnsavedSeconds = 3.0f;
}  // namespace

void ToastManager::Update() {
  // The store cannot reach the player; the first toast on screen after a failed write does.
  if (toastText && canvasGroup && engine::Engine::Current().prefs().TakeWriteFailureNotice())
    ShowToast(std::string(kUnsavedMessage), kUnsavedSeconds);
}

void ToastManager::Start() {
  if (canvasGroup)
    canvasGroup->alpha = 0.0f;
  else
    spdlog::warn("ToastManager: '{}' has no canvasGroup; set it in the scene", gameObject().name);
}

void ToastManager::ShowToast(std::string message, float duration) {
  if (!toastText || !canvasGroup) {
    spdlog::warn("ToastManager::ShowToast: '{}' needs a toastText and a canvasGroup; set both in the scene",
                 gameObject().name);
    return;
  }
  if (!gameObject().activeInHierarchy()) {
    spdlog::warn("ToastManager::ShowToast: '{}' is inactive; keep the toast's object active", gameObject().name);
    return;
  }
  if (!(duration >= 0.0f)) {
    spdlog::warn("ToastManager::ShowToast: duration {} refused; pass seconds of 0 or more; using 0", duration);
    duration = 0.0f;
  }
  StartRoutine(ToastRoutine(std::move(message), duration));
}

engine::Routine ToastManager::ToastRoutine(std::string message, float duration) {
  // The label and group may go with their objects while a toast waits: check each time.
  if (toastText) toastText->SetText(std::move(message));
  if (canvasGroup) canvasGroup->alpha = 1.0f;
  co_await engine::Wait(duration);
  float t = kFadeStartAlpha;
  if (canvasGroup) canvasGroup->alpha = t;
  for (;;) {
    co_await engine::NextFrame();
    t -= engine::Time::deltaTime();
    if (!canvasGroup) co_return;
    if (t < 0.0f) {
      canvasGroup->alpha = 0.0f;
      co_return;
    }
    canvasGroup->alpha = t;
  }
}
