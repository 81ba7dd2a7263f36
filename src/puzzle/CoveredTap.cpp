#include "puzzle/CoveredTap.h"

#include "level/GameManager.h"
#include "platform/GameObject.h"
#include "platform/input/PointerEvent.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "puzzle/Screw.h"

void CoveredTap::OnPointerDown(const engine::PointerEvent& event) {
  if (const GameManager* game = GameManager::Instance(); game && (game->IsHammerSeleted || game->istutorial)) return;
  engine::PhysicsWorld* world = engine::PhysicsWorld::Main();
  if (!world) return;
  for (engine::Collider2D* hit : world->OverlapPointAll({event.worldPosition.x, event.worldPosition.y})) {
    Screw* screw = hit->gameObject().GetComponent<Screw>();
    if (screw && screw->enabled() && screw->IsCovered()) {
      screw->Refuse();
      return;
    }
  }
}
