#include "puzzle/RopePhysics.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "platform/SpriteRenderer.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "puzzle/Screw.h"

namespace {

// A rope at least this much longer than the gap between its screws, so it always sags.
constexpr float kMinSlack = 1.2f;
constexpr float kSameSpot = 0.00001f;
// Let go, the pieces fall twice as fast as a board would (the rope's own pull adds a second
// gravity). While the rope hangs they weigh as usual: twice the weight makes the pinned
// chain tremble instead of coming to rest.
constexpr float kReleasedGravityScale = 2.0f;

glm::vec2 Flat(const glm::vec3& p) { return {p.x, p.y}; }

// Of the two directions across `along`, the one that points down (or right, for a
// vertical rope): where the rope's slack hangs at first.
glm::vec2 SagDirection(glm::vec2 along) {
  glm::vec2 across(-along.y, along.x);
  if (std::abs(across.y) < 1e-3f) return {1.0f, 0.0f};
  return across.y < 0.0f ? across : -across;
}

}  // namespace

engine::GameObject* RopePhysics::Partner(const engine::GameObject& screw) const {
  if (screw1.get() == &screw) return screw2.get();
  if (screw2.get() == &screw) return screw1.get();
  return nullptr;
}

void RopePhysics::Start() { Build(); }

void RopePhysics::Build() {
  if (!screw1 || !screw2) {
    spdlog::warn("RopePhysics '{}': set both screws before the rope starts", gameObject().name);
    return;
  }
  const glm::vec2 from = Flat(screw1->transform().position());
  const glm::vec2 to = Flat(screw2->transform().position());
  const float distance = glm::distance(from, to);
  const int n = static_cast<int>(std::ceil(distance / segmentLength));
  if (distance <= kSameSpot || n < 1) {
    spdlog::warn("RopePhysics '{}': its screws stand on one spot; nothing to tie", gameObject().name);
    return;
  }
  const glm::vec2 along = (to - from) / distance;
  // Rods of segmentLength, or longer where that would leave the rope taut; a single rod spans the gap.
  rodLength_ = n == 1 ? distance : std::max(segmentLength, distance * kMinSlack / static_cast<float>(n));
  // The rope starts as a V hanging between its ends: half the rods slope down, half back
  // up, an odd one in the middle runs straight, and they meet the far screw exactly.
  const int half = n / 2;
  const int straight = n - 2 * half;
  const float run = half > 0 ? (distance - static_cast<float>(straight) * rodLength_) / (2.0f * half * rodLength_) : 1.0f;
  const float cosA = std::clamp(run, 0.0f, 1.0f);
  const float sinA = std::sqrt(1.0f - cosA * cosA);
  const glm::vec2 sag = SagDirection(along);
  const glm::vec2 down = along * cosA + sag * sinA;
  const glm::vec2 up = along * cosA - sag * sinA;

  const float z = screw1->transform().position().z;
  transform().SetPosition({0.0f, 0.0f, z});
  glm::vec2 p = from;
  for (int i = 0; i < n; ++i) {
    const glm::vec2 dir = i < half ? down : (i < half + straight ? along : up);
    const glm::vec2 next = i == n - 1 ? to : p + dir * rodLength_;
    AddRod(p, next, rodLength_, i);
    p = next;
  }

  engine::Transform* head = screw1->transform().childCount() > 0 ? screw1->transform().GetChild(0) : nullptr;
  const auto* headSprite = head ? head->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
  const int order = (headSprite ? headSprite->sortingOrder : 0) - 1;
  const std::string layer = headSprite ? headSprite->sortingLayerName : "Default";
  auto& line = gameObject().AddComponent<engine::LineRenderer>();
  line.SetWidth(ropeWidth);
  line.color = ropeMaterial;
  line.sortingLayerName = layer;
  line.sortingOrder = order;
  lineRenderer = &line;
  engine::GameObject& outline = engine::GameObject::Create("OutlineRenderer", &transform());
  outline.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  auto& back = outline.AddComponent<engine::LineRenderer>();
  back.SetWidth(ropeWidth + outlineWidth);
  back.color = outlineMaterial;
  back.sortingLayerName = layer;
  back.sortingOrder = order - 1;
  outlineRenderer = &back;
  DrawLines();
  for (const auto& end : {screw1, screw2})
    if (auto* screw = end->GetComponent<Screw>()) {
      screw->isRopeConnected = true;
      screw->ropePhysics = this;
    }
}

engine::GameObject& RopePhysics::AddRod(glm::vec2 from, glm::vec2 to, float length, int index) {
  engine::PhysicsWorld* world = engine::PhysicsWorld::Find(engine::PhysicsWorld::kRopeName);
  engine::GameObject& rod = engine::GameObject::Create("Segment " + std::to_string(index), &transform());
  const glm::vec2 mid = (from + to) * 0.5f;
  rod.transform().SetPosition({mid, transform().position().z});
  rod.transform().SetEulerAngles({0.0f, 0.0f, glm::degrees(std::atan2(to.y - from.y, to.x - from.x))});
  if (world) rod.layer = std::max(0, world->layers().NameToLayer("Rope"));
  if (ropeSegmentTemplate)
    engine::Instantiate(ropeSegmentTemplate, rod.transform().position(), rod.transform().rotation(), &rod.transform());
  auto& body = rod.AddComponent<engine::Rigidbody2D>(world);
  body.SetMass(segmentMass);
  body.SetDrag(segmentDrag);
  body.SetAngularDrag(segmentAngularDrag);
  // The rods pass through one another: a rope does not knot itself.
  body.SetExcludeLayers(engine::LayerBit(rod.layer));
  rod.AddComponent<engine::BoxCollider2D>().SetSize({length, ropeWidth});
  const glm::vec2 back(-0.5f * length, 0.0f);
  auto& pin = rod.AddComponent<engine::HingeJoint2D>();
  pin.SetAnchor(back);
  if (index > 0 && !ropeSegments_.empty())
    pin.SetConnectedBody(ropeSegments_.back()->GetComponent<engine::Rigidbody2D>());
  ropeSegments_.emplace_back(&rod);
  const glm::vec2 end = Flat(screw2->transform().position());
  if (glm::distance(to, end) <= kSameSpot) rod.AddComponent<engine::HingeJoint2D>().SetAnchor(-back);
  return rod;
}

void RopePhysics::LateUpdate() { DrawLines(); }

void RopePhysics::DrawLines() {
  if (!lineRenderer || !outlineRenderer) return;
  std::vector<glm::vec3> points;
  points.reserve(ropeSegments_.size() + 1);
  const float z = transform().position().z;
  for (std::size_t i = 0; i < ropeSegments_.size(); ++i) {
    engine::GameObject* rod = ropeSegments_[i].get();
    if (!rod) continue;
    if (points.empty()) points.push_back(rod->transform().TransformPoint({-0.5f * rodLength_, 0.0f, 0.0f}));
    points.push_back(rod->transform().TransformPoint({0.5f * rodLength_, 0.0f, 0.0f}));
  }
  for (glm::vec3& p : points) p.z = z;
  // A released rope comes apart: each rod is drawn where it falls, joined to its neighbours.
  lineRenderer->points = points;
  outlineRenderer->points = std::move(points);
}

void RopePhysics::Offhingjoint() {
  if (released_) return;
  released_ = true;
  for (const auto& end : {screw1, screw2})
    if (auto* screw = end ? end->GetComponent<Screw>() : nullptr) screw->isRopeConnected = false;
  for (auto& rod : ropeSegments_) {
    if (!rod) continue;
    for (auto* pin : rod->GetComponents<engine::HingeJoint2D>()) pin->SetEnabled(false);
    if (auto* body = rod->GetComponent<engine::Rigidbody2D>()) {
      body->SetGravityScale(kReleasedGravityScale);
      body->WakeUp();
    }
  }
  StartRoutine(waitdestruy());
}

engine::Routine RopePhysics::waitdestruy() {
  co_await engine::Wait(kRemoveAfterSeconds);
  engine::Destroy(&gameObject());
}
