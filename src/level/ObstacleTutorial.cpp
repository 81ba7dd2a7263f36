#include "level/ObstacleTutorial.h"

#include "platform/Camera.h"
#include "platform/ui/Canvas.h"
#include "puzzle/BrokenGlassEffect.h"
#include "puzzle/Hole.h"
#include "puzzle/Level_Controller.h"
#include "puzzle/Screw.h"
#include "puzzle/ScrewManager.h"
#include "state/PrefManager.h"
#include "state/StoreKeys.h"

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
    case ObstacleTutorial::Kind::Challenge: return true;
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

void ObstacleTutorial::Close() {
  if (kind == Kind::Challenge) Manager::PrefManager::SetInt(StoreKeys::ChallengeIntro.name, 1);
  gameObject().SetActive(false);
}

engine::Transform* ObstacleTutorial::Target() {
  Screw* screw = example_.get();
  if (!screw || !screw->enabled() || !screw->gameObject().activeInHierarchy()) return nullptr;
  if (kind != Kind::Challenge) return &screw->transform();
  const bool out = board && board->presentOutScrew.get() == screw;
  if (!out) return pulledOut_ ? nullptr : &screw->transform();
  pulledOut_ = true;
  // Out: the first free hole that holds no screw is where it can go.
  std::vector<Hole*> holes;
  if (const Level_Controller* level = board->level()) level->gameObject().GetComponentsInChildren(holes);
  for (Hole* hole : holes)
    if (!hole->Held()) return &hole->transform();
  return &screw->transform();
}

void ObstacleTutorial::LateUpdate() {
  if (!looked_) {
    // The level is built after the overlay is turned on, so the screw is looked for here.
    if (!board || !board->level()) return;
    looked_ = true;
    example_ = Example(board.get(), kind);
  }
  const engine::Transform* target = Target();
  if (!target) return Close();
  const engine::Camera* camera = engine::Camera::main();
  if (!hand || !camera) return;
  const glm::vec2 screen = camera->WorldToScreenPoint(target->position());
  hand->transform().SetPosition(engine::ScreenToCanvasWorld(screen + glm::vec2(0.0f, kHandBelowPixels)));
}
