#include "level/ObstacleTutorial.h"

#include "platform/Camera.h"
#include "platform/ui/Canvas.h"
#include "puzzle/BrokenGlassEffect.h"
#include "puzzle/Level_Controller.h"
#include "puzzle/Screw.h"
#include "puzzle/ScrewManager.h"

namespace {

// The hand's fingertip rests this far under the screw's centre, in screen pixels.
constexpr float kHandBelowPixels = 70.0f;

bool Shows(const Screw& screw, ObstacleTutorial::Kind kind) {
  switch (kind) {
    case ObstacleTutorial::Kind::Rope: return screw.RopePartner() != nullptr;
    case ObstacleTutorial::Kind::Glass: {
      const auto* board = screw.JointRb.get();
      return board && board->GetComponent<BrokenGlassEffect>();
    }
    case ObstacleTutorial::Kind::Lock: return screw.Islock;
    case ObstacleTutorial::Kind::Bomb: return screw.isBomb;
    case ObstacleTutorial::Kind::GoldenKey: return screw.IsGoldenKey;
  }
  return false;
}

}  // namespace

Screw* ObstacleTutorial::Example(const ScrewManager* board, Kind kind) {
  const Level_Controller* level = board ? board->level() : nullptr;
  if (!level) return nullptr;
  // An uncovered one first, so the hand points at a screw the player can take now.
  Screw* covered = nullptr;
  for (const auto& object : level->Screw) {
    Screw* screw = object ? object->GetComponent<Screw>() : nullptr;
    if (!screw || !screw->enabled() || !Shows(*screw, kind)) continue;
    if (!screw->IsCovered()) return screw;
    if (!covered) covered = screw;
  }
  return covered;
}

void ObstacleTutorial::Close() { gameObject().SetActive(false); }

void ObstacleTutorial::LateUpdate() {
  if (!looked_) {
    // The level is built after the overlay is turned on, so the screw is looked for here.
    if (!board || !board->level()) return;
    looked_ = true;
    example_ = Example(board.get(), kind);
  }
  Screw* screw = example_.get();
  if (!screw || !screw->enabled() || !screw->gameObject().activeInHierarchy()) return Close();
  const engine::Camera* camera = engine::Camera::main();
  if (!hand || !camera) return;
  const glm::vec2 screen = camera->WorldToScreenPoint(screw->transform().position());
  hand->transform().SetPosition(engine::ScreenToCanvasWorld(screen + glm::vec2(0.0f, kHandBelowPixels)));
}
