/*
 * Sorts the level root's direct children into screws and boards by layer at start; the obstacle
 * passes and the shadow update then walk those lists. Undo works from a separate list, lastData,
 * which addUndoData fills with the children's poses. SmoothUndo is a coroutine in three steps: it
 * takes the recorded objects out of physics and play, eases them back frame by frame, then sets
 * the exact poses and connects everything again.
 */
#include "puzzle/Level_Controller.h"

#include <algorithm>

#include "platform/Animator.h"
#include "platform/Time.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody2D.h"
#include "puzzle/Feedback.h"
#include "puzzle/Screw.h"
#include "puzzle/ScrewManager.h"
#include "puzzle/Shape.h"

namespace {
constexpr float kRegisteredScrewMass = 10.0f;

// Calls `hook` on each registered screw whose `flag` is set as the walk reaches it.
void EachScrew(const std::vector<engine::Ref<engine::GameObject>>& screws, bool Screw::*flag, void (Screw::*hook)()) {
  for (const auto& object : screws)
    if (Screw* screw = object ? object->GetComponent<Screw>() : nullptr; screw && screw->*flag) (screw->*hook)();
}
}  // namespace

bool Level_Controller::IsBoardLayer(int layer) {
  return engine::LayerMask::LayerToName(layer).starts_with("Board");
}

// After every object of the level has been created, so the boards are on their layers.
void Level_Controller::Start() {
  RefreshUndoButtons();
  GetScrewAndObject();
  // Inside this class the name Screw means the list, which hides the component class; hence
  // ::Screw.
  for (const auto& object : Screw) {
    const ::Screw* screw = object->GetComponent<::Screw>();
    if (!screw) continue;
    isicelevel = isicelevel || screw->Isice;
    isLocklevel = isLocklevel || screw->Islock;
    IsbombLevel = IsbombLevel || screw->isBomb;
  }
  for (const auto& board : Object)
    if (Shape* shape = board->GetComponent<Shape>()) shapes.emplace_back(shape);
}

void Level_Controller::GetScrewAndObject() {
  Screw.clear();
  Object.clear();
  const int screwLayer = engine::LayerMask::NameToLayer("Screw");
  engine::Transform& root = transform();
  for (int i = 0; i < root.childCount(); ++i) {
    engine::GameObject& child = root.GetChild(i)->gameObject();
    if (child.layer == screwLayer) Screw.emplace_back(&child);
    if (IsBoardLayer(child.layer)) Object.emplace_back(&child);
  }
  for (const auto& board : Object) {
    // A board's holes are children of its first child, so that child must stay first; a board with
    // no children is passed over.
    if (board->transform().childCount() == 0) continue;
    engine::Transform& holes = *board->transform().GetChild(0);
    for (int i = 0; i < holes.childCount(); ++i)
      if (holes.GetChild(i)->gameObject().CompareTag("hole")) objectunderhole.emplace_back(&holes.GetChild(i)->gameObject());
  }
  for (const auto& screw : Screw)
    if (auto* body = screw->GetComponent<engine::Rigidbody2D>()) body->SetMass(kRegisteredScrewMass);
}

void Level_Controller::CheckIce() { EachScrew(Screw, &::Screw::Isice, &::Screw::IceLevel); }
void Level_Controller::CheckLock() { EachScrew(Screw, &::Screw::Islock, &::Screw::LockLevel); }
void Level_Controller::CheckBomb() { EachScrew(Screw, &::Screw::isBomb, &::Screw::BombLevel); }

void Level_Controller::addUndoData() {
  // Each snapshot replaces the one before, so undo reaches back a single move.
  lastData.clear();
  engine::Transform& root = transform();
  for (int i = 0; i < root.childCount(); ++i) {
    engine::Transform& child = *root.GetChild(i);
    lastData.push_back({&child.gameObject(), child.position(), child.rotation()});
  }
}

void Level_Controller::UndoLastAction() {
  StopRoutine(undo_);
  undo_ = StartRoutine(SmoothUndo());
  PlayPuzzleSound("Undo");
}

void Level_Controller::RefreshUndoButtons() const {
  if (board) board->onUndoAvailable.Invoke(!lastData.empty());
}

engine::Routine Level_Controller::SmoothUndo() {
  struct Restore {
    Data data;
    glm::vec3 startPosition;
    glm::quat startRotation;
    engine::Ref<engine::Rigidbody2D> body;
    engine::RigidbodyType2D bodyType;
  };
  ScrewManager* manager = board.get();
  std::vector<Restore> working;
  for (const Data& data : lastData) {
    engine::GameObject* object = data.Object.get();
    if (!object) continue;  // broken by the hammer since the snapshot
    auto* body = object->GetComponent<engine::Rigidbody2D>();
    const engine::RigidbodyType2D type = body ? body->bodyType() : engine::RigidbodyType2D::Static;
    if (body) {
      // Kinematic and at rest, the body is not pushed by gravity or contacts while the easing
      // below places it by hand.
      body->SetBodyType(engine::RigidbodyType2D::Kinematic);
      body->SetVelocity({0.0f, 0.0f});
      body->SetAngularVelocity(0.0f);
    }
    working.push_back({data, object->transform().position(), object->transform().rotation(), body, type});
    if (!object->activeSelf()) object->SetActive(true);
    if (auto* screw = object->GetComponent<::Screw>()) {
      screw->SetEnabled(false);
      // A connected hinge would pull the screw and its board against the eased poses, so it is let
      // go here and tied to JointRb again at the end.
      if (auto* hinge = object->GetComponent<engine::HingeJoint2D>()) {
        hinge->SetConnectedBody(nullptr);
        hinge->SetEnabled(false);
      }
      // A screw still lifting or flying must not land anywhere: stop it and free its slot now.
      if (manager) manager->Recall(*object);
      if (auto* animator = object->GetComponent<engine::Animator>(); animator && animator->currentState() == "Screw")
        animator->Play("UnScrew");
    }
  }

  // Time is added before the pose is worked out, so the last pass runs at or beyond undoDuration.
  // A duration of 0 skips the loop and the objects jump straight to the snapshot.
  for (float elapsed = 0.0f; elapsed < undoDuration;) {
    elapsed += engine::Time::deltaTime();
    // Clamped because the ratio can pass 1 on the last pass, a curve may overshoot, and glm::lerp
    // for quaternions accepts only factors from 0 to 1.
    const float f = std::clamp(undoCurve.Evaluate(elapsed / undoDuration), 0.0f, 1.0f);
    for (Restore& r : working) {
      // Looked up again each frame, since the object may be destroyed while the coroutine waits.
      engine::GameObject* object = r.data.Object.get();
      if (!object) continue;
      object->transform().SetPosition(glm::mix(r.startPosition, r.data.Position, f));
      object->transform().SetRotation(glm::normalize(glm::lerp(r.startRotation, r.data.Rotation, f)));
    }
    co_await engine::NextFrame();
  }

  for (Restore& r : working) {
    engine::GameObject* object = r.data.Object.get();
    if (!object) continue;
    // Sets the exact pose, as the curve need not end at 1, and does so before the hinge is
    // connected again.
    object->transform().SetPosition(r.data.Position);
    object->transform().SetRotation(r.data.Rotation);
    if (!object->activeSelf()) object->SetActive(true);
    if (auto* screw = object->GetComponent<::Screw>()) {
      screw->SetEnabled(true);
      if (auto* hinge = object->GetComponent<engine::HingeJoint2D>()) {
        hinge->SetConnectedBody(screw->JointRb.get());
        hinge->SetEnabled(true);
      }
    }
    if (r.body) r.body->SetBodyType(r.bodyType);
    // Puts an object that was moved elsewhere back under the root, where the next addUndoData will
    // find it.
    object->transform().SetParent(&transform(), true);
  }
}

void Level_Controller::LateUpdate() {
  for (const auto& shape : shapes)
    if (shape && shape->HasMoved()) shape->UpdateShadowPosition();
}
