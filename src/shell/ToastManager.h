#pragma once
// A one-line message over the screen that fades out: "Not enough coins!" and the like.
// The label and the group that fades it come from the scene.

#include <string>
#include <string_view>

#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "state/SingletonComponent.h"

class ToastManager : public SingletonComponent<ToastManager> {
 public:
  engine::Ref<engine::Text> toastText;
  engine::Ref<engine::CanvasGroup> canvasGroup;

  // Shows `message` fully opaque for `duration` seconds of game time, then drops it to half
  // opacity and fades it out over half a second. A second toast replaces the text at once;
  // it neither queues nor cancels the first, so both keep writing the alpha until each
  // ends. Callable while the toast's object is active; otherwise, or without a label and a
  // group, it logs and does nothing.
  void ShowToast(std::string message, float duration);

  // The routine ShowToast starts, for callers that start it on this component themselves
  // (StartRoutine(ToastRoutine(...))); it expects the label and group to be set.
  engine::Routine ToastRoutine(std::string message, float duration);

  // Shown once per run when the player's progress could not be written to disk.
  static constexpr std::string_view kUnsavedMessage = "Progress cannot be saved right now!";

 protected:
  void Start() override;
  void Update() override;
};
