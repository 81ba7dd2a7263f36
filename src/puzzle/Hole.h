#pragma once
// A free hole of challenge mode, in the background behind the boards. While a screw is
// pulled out (ScrewManager::presentOutScrew), a touch on the hole flies that screw into it:
// - a board hole of the same radius lying right over it (within kHoleAlignDistance): the
//   screw goes through both and pins that board here;
// - a board hole near it (within kHoleSearchDistance) that is not lined up: the screw is
//   pushed back where it came from;
// - no board hole over it: the screw is parked here and pins nothing, so the board it
//   held may fall.
// With no screw pulled out, a touch on the hole pulls out the screw standing in it.
//
// The hole's object carries a CircleCollider2D (its radius is the hole's) and takes touches
// ahead of the boards and screws drawn over it (an invisible SpriteRenderer on the top
// sorting layer tells the input so); its child 0 draws the hole.

#include <functional>
#include <glm/glm.hpp>
#include <utility>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/input/PointerHandlers.h"
#include "puzzle/LevelData.h"

class Screw;
class ScrewManager;

class Hole : public engine::Component, public engine::PointerDownHandler {
 public:
  // A board hole this close (x, y) to the free hole is over it.
  static constexpr float kHoleSearchDistance = 0.3f;

  float holeRadius = kDefaultHoleRadius;  // the collider's radius once the hole starts
  engine::Ref<ScrewManager> board;         // handed in by the board manager with the level

  // The first of the registry's board holes within kHoleSearchDistance, or (false, null).
  std::pair<bool, engine::GameObject*> IsObjectUnderHole() const;
  // Flies `ObjectToMove` from `startPosition` to `endPosition` at the board manager's
  // moveSpeed; there it becomes a child of this hole, screws in ("UnScrew") and 0.1 s of
  // real time later `onComplete` runs. Ends quietly if either object dies.
  void MoveScrew(glm::vec2 startPosition, engine::Transform& endPosition, engine::Transform& ObjectToMove,
                 std::function<void()> onComplete);
  // The screw standing in this hole, or null.
  Screw* Held() const;

  void OnPointerDown(const engine::PointerEvent& event) override;

 protected:
  void Start() override;

 private:
  engine::Routine Flight(glm::vec2 start, engine::Ref<engine::GameObject> end, engine::Ref<engine::GameObject> screw,
                         std::function<void()> onComplete);
  engine::RoutineHandle flight_;
};
