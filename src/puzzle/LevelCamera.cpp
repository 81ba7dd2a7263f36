/*
 * Frames the level in the space between two HUD bars by setting the camera's orthographic size and
 * position. Fit runs each frame: it measures the room in screen pixels, takes the level's world
 * rectangle, and derives one scale from the two. The room is measured anew each time, while the
 * rectangle is kept after the first successful measurement. DesignRoom gets the same room by
 * arithmetic on anchors and sizes, and Fit does not use it.
 */
#include "puzzle/LevelCamera.h"

#include <algorithm>

#include "platform/Assert.h"
#include "platform/Camera.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "puzzle/Level_Controller.h"
#include "puzzle/ScrewManager.h"

namespace {

// Canvas world space is screen pixels from the bottom-left, y up.
const engine::RectTransform* RectOf(const engine::GameObject* object) {
  return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void LevelCamera::LateUpdate() { Fit(); }

bool LevelCamera::MeasureLevel() {
  const Level_Controller* level = TORNEL_WIRED(board, "LevelCamera", "board") ? board->level() : nullptr;
  if (!level) return false;
  // Each attempt starts again from the content rectangle, which the boards can only widen; a level
  // with no boards keeps it as it is.
  min_ = contentMin;
  max_ = contentMax;
  for (const engine::Ref<engine::GameObject>& plank : level->Object) {
    const auto* collider = plank ? plank->GetComponent<engine::Collider2D>() : nullptr;
    if (!collider) continue;
    const engine::Bounds2D b = collider->bounds();
    min_ = glm::min(min_, b.min - boardMargin);
    max_ = glm::max(max_, b.max + boardMargin);
  }
  return true;
}

std::optional<LevelCamera::Room> LevelCamera::MeasureRoom() const {
  const engine::RectTransform* bar = RectOf(bottomBar.get());
  const engine::RectTransform* header = RectOf(topBar.get());
  if (!bar || !header || !header->canvas()) return std::nullopt;
  const glm::vec2 screen(engine::CurrentScreen().pixels);
  const float gapPixels = gap * header->canvas()->scaleFactor();
  float top = screen.y;
  const engine::Transform& widgets = topBar->transform();
  for (int i = 0; i < widgets.childCount(); ++i) {
    const engine::GameObject& widget = widgets.GetChild(i)->gameObject();
    // An inactive widget takes no room; with none active the top stays at the screen's edge.
    if (const engine::RectTransform* rect = RectOf(&widget); rect && widget.activeInHierarchy())
      top = std::min(top, rect->WorldCorners()[0].y);
  }
  return Room{bar->WorldCorners()[1].y + gapPixels, top - gapPixels, screen.x};
}

std::optional<LevelCamera::Room> LevelCamera::DesignRoom() const {
  const engine::RectTransform* bar = RectOf(bottomBar.get());
  const engine::RectTransform* header = RectOf(topBar.get());
  if (!bar || !header || !header->canvas()) return std::nullopt;
  const glm::vec2 screen(engine::CurrentScreen().pixels);
  const float scale = header->canvas()->scaleFactor();
  const float height = screen.y / scale;  // canvas units
  // Canvas units from the bottom edge of a pinned widget's lower (`side` 0) or upper edge.
  const auto edge = [height](const engine::RectTransform& r, float side) {
    // With height 1920, anchor 1, position -20, size 100 and pivot 1, the lower edge is 1920 - 20
    // - 100 = 1800.
    return r.anchorMin().y * height + r.anchoredPosition().y + r.sizeDelta().y * (side - r.pivot().y);
  };
  float top = height;
  const engine::Transform& widgets = topBar->transform();
  for (int i = 0; i < widgets.childCount(); ++i) {
    const engine::GameObject& widget = widgets.GetChild(i)->gameObject();
    const engine::RectTransform* rect = RectOf(&widget);
    // With differing anchors sizeDelta is relative to the stretched span, not a height, so the
    // formula above would not hold.
    if (rect && widget.activeInHierarchy() && rect->anchorMin().y == rect->anchorMax().y)
      top = std::min(top, edge(*rect, 0.0f));
  }
  return Room{(edge(*bar, 1.0f) + gap) * scale, (top - gap) * scale, screen.x};
}

void LevelCamera::Fit() {
  engine::Camera* camera = GetComponent<engine::Camera>();
  const std::optional<Room> room = MeasureRoom();
  if (!camera || !room) return;
  // Retried each frame until the board has a level, then never again.
  if (!measured_) measured_ = MeasureLevel();
  if (!measured_) return;

  const glm::vec2 screen(camera->pixelSize());
  // Both are divisors below; on a collapsed room the camera keeps its last view.
  if (room->top - room->bottom < 1.0f || screen.x < 1.0f) return;

  // World units per pixel: the tighter of the two directions decides; the content keeps
  // its place under the top bar and any room left over stays under the boards.
  const glm::vec2 size = max_ - min_;
  const float perPixel = std::max(size.x / screen.x, size.y / (room->top - room->bottom));
  camera->SetOrthographicSize(perPixel * screen.y * 0.5f);
  // Puts max_.y exactly at room->top. At 0.01 units per pixel, screen height 1920, room top 1700
  // and max_.y 9, the centre is 9 - 740 * 0.01 = 1.6.
  const float centreY = max_.y - (room->top - screen.y * 0.5f) * perPixel;
  const glm::vec3 at = transform().position();
  transform().SetPosition({(min_.x + max_.x) * 0.5f, centreY, at.z});
}
