/*
 * Polls the safe area every frame and, when it has changed, recomputes the pose from the values
 * Awake saved, so that repeated changes do not compound.
 */
#include "shell/SafeAreaTransform.h"

#include <algorithm>

#include "platform/SafeArea.h"
#include "platform/ui/Canvas.h"

void SafeAreaTransform::Awake() {
  objTransform = &transform();
  originalLocalPosition = objTransform->localPosition();
  originalLocalScale = objTransform->localScale();
  Refresh();
}

void SafeAreaTransform::Update() { Refresh(); }

void SafeAreaTransform::Refresh() {
  const engine::Rect area = engine::ScreenSafeArea();
  if (area == lastSafeArea) return;
  const glm::vec2 screen(engine::CurrentScreen().pixels);
  // A minimised window has no size to fit; wait for one.
  if (screen.x <= 0.0f || screen.y <= 0.0f) return;
  // Recorded only after the size check, so an area first seen while minimised is still applied
  // later.
  lastSafeArea = area;
  objTransform->SetLocalPosition({originalLocalPosition.x * (0.5f + area.min.x / screen.x),
                                  originalLocalPosition.y * (0.5f + area.min.y / screen.y),
                                  originalLocalPosition.z * 2.0f});
  // The smaller ratio keeps the proportions: a 1000 x 1800 area on a 1000 x 2000 screen gives
  // min(1, 0.9) = 0.9.
  const float s = std::min(area.width() / screen.x, area.height() / screen.y);
  objTransform->SetLocalScale(originalLocalScale * s);
}
