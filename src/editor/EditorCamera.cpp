#include "editor/EditorCamera.h"

#include <algorithm>
#include <optional>

#include "platform/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "puzzle/LevelData.h"

namespace {

// The screen box of a panel, or none when it is missing or switched off.
std::optional<engine::Rect> BoxOf(const engine::GameObject* panel) {
  if (!panel || !panel->activeInHierarchy()) return std::nullopt;
  const auto* rect = panel->GetComponent<engine::RectTransform>();
  if (!rect) return std::nullopt;
  return engine::ScreenBox(*rect);
}

}  // namespace

EditorCamera::Room EditorCamera::MeasureRoom() const {
  const glm::vec2 screen(engine::CurrentScreen().pixels);
  Room room{{0.0f, 0.0f}, screen};
  const auto top = BoxOf(topPanel.get()), bottom = BoxOf(bottomPanel.get());
  if (!top || !bottom) return room;
  // A wide window has the panels in a column at its left edge, the board area beside them.
  const bool column = top->max().x < screen.x * 0.75f;
  if (column) {
    room.min.x = std::max(top->max().x, bottom->max().x);
  } else {
    room.min.y = top->max().y;
    room.max.y = bottom->min.y;
  }
  if (room.max.y - room.min.y < 1.0f || room.max.x - room.min.x < 1.0f) return {{0.0f, 0.0f}, screen};
  return room;
}

float EditorCamera::WorldPerPixel(const Room& room) const {
  const float span = 2.0f * (kBoardAreaHalfSize + kMargin);
  const glm::vec2 size = room.max - room.min;
  return std::max(span / size.x, span / size.y) / zoom_;
}

void EditorCamera::ZoomAt(float factor, glm::vec2 screen) {
  const Room room = MeasureRoom();
  const glm::vec2 mid = (room.min + room.max) * 0.5f;
  const float before = WorldPerPixel(room);
  zoom_ = std::clamp(zoom_ * factor, kMinZoom, kMaxZoom);
  const float after = WorldPerPixel(room);
  // The world point under the pointer stays there: screen y runs down, world y up.
  const glm::vec2 off{screen.x - mid.x, mid.y - screen.y};
  centre_ += off * (before - after);
  Fit();
}

void EditorCamera::PanBy(glm::vec2 pixels) {
  const float perPixel = WorldPerPixel(MeasureRoom());
  centre_ -= glm::vec2(pixels.x, -pixels.y) * perPixel;
  const float reach = kBoardAreaHalfSize + kMargin;
  centre_ = glm::clamp(centre_, glm::vec2(-reach), glm::vec2(reach));
  Fit();
}

void EditorCamera::Fit() {
  engine::Camera* camera = GetComponent<engine::Camera>();
  if (!camera) return;
  const glm::vec2 screen(engine::CurrentScreen().pixels);
  if (screen.x < 1.0f || screen.y < 1.0f) return;
  const Room room = MeasureRoom();
  const float perPixel = WorldPerPixel(room);
  camera->SetOrthographicSize(perPixel * screen.y * 0.5f);
  const glm::vec2 mid = (room.min + room.max) * 0.5f;
  // The camera looks at the screen's centre; the room's centre shows centre_.
  const glm::vec2 off{screen.x * 0.5f - mid.x, mid.y - screen.y * 0.5f};
  const float z = transform().position().z;
  transform().SetPosition({centre_ + off * perPixel, z});
}
