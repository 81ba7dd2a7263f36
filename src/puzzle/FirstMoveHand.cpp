/*
 * Each frame this counts the enabled screws on the level and, once one is uncovered, takes the
 * first such screw in the level's order as its target. That count is the baseline: a lower one, or
 * a lost target, hides the hand. Until then the target's world position is turned into a canvas
 * position and the bob added.
 */
#include "puzzle/FirstMoveHand.h"

#include <cmath>
#include <numbers>

#include "platform/Assert.h"
#include "platform/Camera.h"
#include "platform/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "puzzle/Level_Controller.h"
#include "puzzle/ScrewManager.h"
#include "puzzle/Screw.h"

namespace {

int OnTheBoard(const Level_Controller& level) {
  int n = 0;
  for (const auto& object : level.Screw)
    if (const Screw* s = object ? object->GetComponent<Screw>() : nullptr; s && s->enabled()) ++n;
  return n;
}

}  // namespace

void FirstMoveHand::LateUpdate() {
  const Level_Controller* level = TORNEL_WIRED(board, "FirstMoveHand", "board") ? board->level() : nullptr;
  const engine::Camera* camera = engine::Camera::main();
  if (!level || !camera) return;
  const int left = OnTheBoard(*level);
  if (screws_ < 0) {
    for (const auto& object : level->Screw)
      if (Screw* s = object ? object->GetComponent<Screw>() : nullptr; s && s->enabled() && !s->IsCovered()) {
        target_ = s;
        screws_ = left;
        break;
      }
    // With every screw covered, screws_ stays negative, so the search runs again next frame.
    if (screws_ < 0) return;
  }
  if (left < screws_ || !target_) {  // the first move is made
    target_ = nullptr;
    gameObject().SetActive(false);
    return;
  }
  const auto* rect = GetComponent<engine::RectTransform>();
  const float scale = rect && rect->canvas() ? rect->canvas()->scaleFactor() : 1.0f;
  const double phase = std::sin(2.0 * std::numbers::pi * engine::Time::time() / bobSeconds);
  // Unscaled canvas units: at scale 2 the default offset (20, -80) becomes (40, -160).
  const glm::vec2 lift = offset + glm::vec2(0.0f, bobHeight * static_cast<float>(phase));
  const glm::vec3 at = engine::ScreenToCanvasWorld(camera->WorldToScreenPoint(target_->transform().position()));
  transform().SetPosition(at + glm::vec3(lift * scale, 0.0f));
}
