/*
 * Asks physics for every collider at the pressed point and lets a covered screw among them answer.
 */
#include "puzzle/CoveredTap.h"

#include "platform/GameObject.h"
#include "platform/input/PointerEvent.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "puzzle/Screw.h"
#include "puzzle/ScrewManager.h"

void CoveredTap::OnPointerDown(const engine::PointerEvent& event) {
  engine::PhysicsWorld* world = engine::PhysicsWorld::Main();
  if (!world) return;
  for (engine::Collider2D* hit : world->OverlapPointAll({event.worldPosition.x, event.worldPosition.y})) {
    Screw* screw = hit->gameObject().GetComponent<Screw>();
    // Uncovered or disabled screws are passed over and the search goes on.
    if (!screw || !screw->enabled() || !screw->IsCovered()) continue;
    const BoosterFlags* flags = screw->ScrewManager ? screw->ScrewManager->boosterFlags.get() : nullptr;
    if (!flags || (!flags->IsHammerSeleted && !flags->istutorial)) screw->Refuse();
    // Ends at the first covered screw, even a silenced one, so one tap brings at most one refusal.
    return;
  }
}
