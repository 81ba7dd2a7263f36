#include "puzzle/Screw.h"

#include <spdlog/spdlog.h>

#include "level/GameManager.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "puzzle/Feedback.h"
#include "puzzle/LevelData.h"
#include "puzzle/Level_Controller.h"
#include "puzzle/ScrewManager.h"

namespace {
constexpr float kScrewScale = 0.15f;
constexpr float kScrewMass = 1000.0f;
// Heads drawn at order 4 or below all stand at this depth.
constexpr int kLowestHeadDepthOrder = 4;
constexpr float kLowHeadDepth = -6.0f;
}  // namespace

void Screw::Awake() {
  if (auto* hinge = GetComponent<engine::HingeJoint2D>()) hinge->SetUseMotor(false);
  if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetBodyType(engine::RigidbodyType2D::Static);
  transform().SetLocalScale(glm::vec3(kScrewScale));
}

void Screw::Start() {
  if (auto* hinge = GetComponent<engine::HingeJoint2D>()) JointRb = hinge->connectedBody();
  ScrewManager = ::ScrewManager::Inst();
  const int h = HeadOrder();
  glm::vec3 p = transform().position();
  p.z = h > kLowestHeadDepthOrder ? -static_cast<float>(h) : kLowHeadDepth;
  transform().SetPosition(p);
  if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetMass(kScrewMass);
}

int Screw::HeadOrder() const {
  engine::Transform* head = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
  auto* sprite = head ? head->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
  return sprite ? sprite->sortingOrder : 0;
}

bool Screw::IsCovered() const {
  auto* collider = GetComponent<engine::CircleCollider2D>();
  engine::PhysicsWorld* world = engine::PhysicsWorld::Main();
  if (!collider || !world) return false;
  const int head = HeadOrder();
  const engine::LayerBits others = ~engine::LayerBit(gameObject().layer);
  for (engine::Collider2D* hit : world->OverlapCircleAll(collider->bounds().center(), kScrewCoverRadius, others)) {
    if (&hit->gameObject() == &gameObject()) continue;
    auto* sprite = hit->gameObject().GetComponent<engine::SpriteRenderer>();
    if (sprite && sprite->sortingOrder >= head) return true;
  }
  return false;
}

void Screw::OnPointerDown(const engine::PointerEvent& event) {
  GameManager* game = GameManager::Instance();
  if (game && game->istutorial) return;
  engine::PhysicsWorld* world = engine::PhysicsWorld::Main();
  if (!world) return;
  const bool skipHitTest = (ScrewManager && ScrewManager->ischellengemode) || (game && game->isUndo);
  const engine::RaycastHit2D hit = world->Raycast({event.worldPosition.x, event.worldPosition.y}, {0.0f, 0.0f}, 0.0f);
  if (!skipHitTest && (!hit || &hit.collider->gameObject() != &gameObject())) return;
  if (IsCovered()) {
    VibrateMedium();
    return;
  }
  if (Isice || DefaultLock) {
    spdlog::debug("isredy");
    return;
  }
  Level_Controller* level = Level_Controller::Inst();
  if (enabled()) {
    if (level) level->addUndoData();
    PlayScrew();
  }
  if (level) level->RefreshUndoButtons();
}

void Screw::PlayScrew() {
  transform().SetParent(nullptr, true);
  PlayPuzzleSound("Up");
  VibrateMedium();
  if (auto* animator = GetComponent<engine::Animator>()) animator->Play("Screw");
}

void Screw::Move() {
  if (ScrewManager)
    ScrewManager->OnScrewClick(*this);
  else
    spdlog::warn("Screw::Move: screw '{}' found no ScrewManager; the scene needs one", gameObject().name);
  if (auto* hinge = GetComponent<engine::HingeJoint2D>()) hinge->SetEnabled(false);
}

void Screw::OnAnimationEvent(std::string_view name) {
  if (name == "Move") Move();
}
