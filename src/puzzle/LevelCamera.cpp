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
  min_ = {-halfWidth, bottom};
  max_ = {halfWidth, top};
  for (const engine::Ref<engine::GameObject>& plank : level->Object) {
    const auto* collider = plank ? plank->GetComponent<engine::Collider2D>() : nullptr;
    if (!collider) continue;
    const engine::Bounds2D b = collider->bounds();
    const float reach = std::max(std::abs(b.min.x), std::abs(b.max.x)) + boardMargin;
    min_ = {std::min(min_.x, -reach), std::min(min_.y, b.min.y - boardMargin)};
    max_ = {std::max(max_.x, reach), std::max(max_.y, b.max.y + boardMargin)};
  }
  return true;
}

void LevelCamera::Fit() {
  engine::Camera* camera = GetComponent<engine::Camera>();
  const engine::RectTransform* bar = RectOf(bottomBar.get());
  const engine::RectTransform* header = RectOf(topBar.get());
  if (!camera || !bar || !header || !header->canvas()) return;
  if (!measured_) measured_ = MeasureLevel();
  if (!measured_) return;

  const glm::vec2 screen(camera->pixelSize());
  const float gapPixels = gap * header->canvas()->scaleFactor();
  float roomTop = screen.y;
  const engine::Transform& widgets = topBar->transform();
  for (int i = 0; i < widgets.childCount(); ++i) {
    const engine::GameObject& widget = widgets.GetChild(i)->gameObject();
    if (const engine::RectTransform* rect = RectOf(&widget); rect && widget.activeInHierarchy())
      roomTop = std::min(roomTop, rect->WorldCorners()[0].y);
  }
  roomTop -= gapPixels;
  const float roomBottom = bar->WorldCorners()[1].y + gapPixels;
  if (roomTop - roomBottom < 1.0f || screen.x < 1.0f) return;

  // World units per pixel: the tighter of the two directions decides; the column keeps
  // its place under the top bar and any room left over stays under the boards.
  const glm::vec2 size = max_ - min_;
  const float perPixel = std::max(size.x / screen.x, size.y / (roomTop - roomBottom));
  camera->SetOrthographicSize(perPixel * screen.y * 0.5f);
  const float centreY = max_.y - (roomTop - screen.y * 0.5f) * perPixel;
  const glm::vec3 at = transform().position();
  transform().SetPosition({(min_.x + max_.x) * 0.5f, centreY, at.z});
}
