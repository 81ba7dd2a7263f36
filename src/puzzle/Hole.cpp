/*
 * A tap on a hole either goes to the screw standing in it or decides where the pulled-out screw,
 * presentOutScrew, ends up. With no board hole near, the screw flies here and pins nothing; with a
 * matching one lined up, it flies here and pins that board; otherwise it goes nowhere. MoveScrew
 * starts the Flight coroutine, which moves and reparents the screw, then runs the callback that
 * sets the hinge and clears presentOutScrew.
 */
#include "puzzle/Hole.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Animator.h"
#include "platform/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody2D.h"
#include "puzzle/Level_Controller.h"
#include "puzzle/Screw.h"
#include "puzzle/ScrewManager.h"

namespace {

float FlatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::distance(glm::vec2(a), glm::vec2(b)); }

// The tolerance is a millionth of the larger radius: 0.5 and 0.5000004 differ by 0.0000004, under
// 0.0000005, so they match. The tiny floor lets two zero radii match as well.
bool SameRadius(float a, float b) {
  const float scale = std::max(std::abs(a), std::abs(b));
  return std::abs(a - b) < std::max(0.000001f * scale, 8.0f * std::numeric_limits<float>::min());
}

engine::LayerBits ScrewAndBoardLayers() {
  return engine::LayerBit(std::max(0, engine::LayerMask::NameToLayer("Screw"))) |
         engine::LayerBit(std::max(0, engine::LayerMask::NameToLayer("Board")));
}

void PlayState(Screw& screw, const char* state) {
  if (auto* animator = screw.GetComponent<engine::Animator>()) animator->Play(state);
}

}  // namespace

void Hole::Start() {
  if (auto* circle = GetComponent<engine::CircleCollider2D>()) holeRadius = circle->radius();
}

// Returns the first active board hole in list order within kHoleSearchDistance, which need not be
// the nearest. Depth is ignored.
std::pair<bool, engine::GameObject*> Hole::IsObjectUnderHole() const {
  const Level_Controller* level = board ? board->level() : nullptr;
  if (!level) return {false, nullptr};
  for (const auto& boardHole : level->objectunderhole) {
    if (!boardHole || !boardHole->activeInHierarchy()) continue;
    const float distance = FlatDistance(boardHole->transform().position(), transform().position());
    if (distance > kHoleSearchDistance) continue;
    spdlog::debug("{} this is current distance", distance);
    return {true, boardHole.get()};
  }
  return {false, nullptr};
}

// Looks at direct children only, which is where Flight puts a screw that lands.
Screw* Hole::Held() const {
  for (int i = 0; i < transform().childCount(); ++i)
    if (auto* screw = transform().GetChild(i)->gameObject().GetComponent<Screw>()) return screw;
  return nullptr;
}

void Hole::OnPointerDown(const engine::PointerEvent& event) {
  ScrewManager* manager = board.get();
  // A tap during a flight is dropped, since MoveScrew would stop the running routine and its
  // landing callback with it.
  if (!manager || !manager->ischellengemode || flight_.running()) return;
  Screw* screw = manager->presentOutScrew.get();
  if (!screw) {
    // Nothing pulled out: the touch is for the screw standing here.
    if (Screw* held = Held()) held->OnPointerDown(event);
    return;
  }
  auto* hinge = screw->GetComponent<engine::HingeJoint2D>();
  auto* collider = screw->GetComponent<engine::CircleCollider2D>();
  const glm::vec2 from(screw->transform().position());
  const auto [found, boardHole] = IsObjectUnderHole();
  if (!found) {
    // The callback runs frames later, so it holds Refs and tests them again before use.
    MoveScrew(from, transform(), screw->transform(), [m = engine::Ref<ScrewManager>(manager), s = engine::Ref<Screw>(screw)] {
      if (!s) return;
      if (auto* c = s->GetComponent<engine::CircleCollider2D>()) c->SetExcludeLayers(c->excludeLayers() & ~ScrewAndBoardLayers());
      spdlog::info("No object under the hole within the required radius.");
      if (auto* h = s->GetComponent<engine::HingeJoint2D>()) h->SetEnabled(false);
      if (m) m->presentOutScrew = nullptr;
    });
    return;
  }
  const auto* boardCircle = boardHole->GetComponent<engine::CircleCollider2D>();
  const float r = boardCircle ? boardCircle->radius() : 0.0f;
  const float distance = FlatDistance(boardHole->transform().position(), transform().position());
  spdlog::debug("board hole radius {}, hole radius {}, distance {}", r, holeRadius, distance);
  // The body is looked for two levels above the board hole. From the next statement on, `board` is
  // this body and hides the member of that name.
  engine::Transform* boardTransform = boardHole->transform().parent() ? boardHole->transform().parent()->parent() : nullptr;
  auto* board = boardTransform ? boardTransform->gameObject().GetComponent<engine::Rigidbody2D>() : nullptr;
  if (distance < kHoleAlignDistance && SameRadius(r, holeRadius) && board && hinge) {
    // Set before the flight starts, so the screw already ignores screws and boards on its way.
    if (collider) collider->SetExcludeLayers(ScrewAndBoardLayers());
    // The pin is made where the screw lands, so the board is held at this hole.
    MoveScrew(from, transform(), screw->transform(),
              [m = engine::Ref<ScrewManager>(manager), s = engine::Ref<Screw>(screw), b = engine::Ref<engine::Rigidbody2D>(board)] {
                if (!s) return;
                if (auto* h = s->GetComponent<engine::HingeJoint2D>(); h && b) {
                  h->SetEnabled(true);
                  h->SetConnectedBody(b.get());
                  s->JointRb = b.get();
                }
                if (m) m->presentOutScrew = nullptr;
              });
    return;
  }
  // Too far off, of another radius, or lacking a body or hinge: the screw is not moved, but it
  // stops being the one pulled out.
  PlayState(*screw, "UnScrew");
  manager->presentOutScrew = nullptr;
}

void Hole::MoveScrew(glm::vec2 startPosition, engine::Transform& endPosition, engine::Transform& ObjectToMove,
                     std::function<void()> onComplete) {
  StopRoutine(flight_);
  flight_ = StartRoutine(Flight(startPosition, &endPosition.gameObject(), &ObjectToMove.gameObject(), std::move(onComplete)));
}

// Either object may be destroyed while the routine is suspended; it then ends without calling
// onComplete.
engine::Routine Hole::Flight(glm::vec2 start, engine::Ref<engine::GameObject> end, engine::Ref<engine::GameObject> screw,
                             std::function<void()> onComplete) {
  const ScrewManager* manager = board.get();
  const float speed = manager ? manager->moveSpeed : 2.0f;
  // At speed 2 the trip takes half a second: frames of 0.02 s add 0.04 each, 25 steps. The end is
  // read again every frame, so a moving hole is followed.
  for (float t = 0.0f; t < 1.0f; t += engine::Time::deltaTime() * speed) {
    if (!end || !screw) co_return;
    const glm::vec2 to(end->transform().position());
    const glm::vec2 at = glm::mix(start, to, std::clamp(t, 0.0f, 1.0f));
    screw->transform().SetPosition({at, screw->transform().position().z});
    co_await engine::NextFrame();
  }
  if (!end || !screw) co_return;
  const glm::vec3 p = end->transform().position();
  // The loop leaves before drawing t = 1, so the screw is set exactly on the hole here, keeping
  // its own z.
  screw->transform().SetPosition({p.x, p.y, screw->transform().position().z});
  screw->transform().SetParent(&end->transform(), true);
  if (auto* s = screw->GetComponent<Screw>()) PlayState(*s, "UnScrew");
  co_await engine::WaitRealtime(0.1);
  if (onComplete) onComplete();
}
