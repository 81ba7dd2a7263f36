#include "platform/physics/ShapeSink.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include "platform/physics/Box2DMath.h"
#include "platform/physics/ConvexSplit.h"

namespace engine {
namespace {

// Boards and screws: some friction, no bounce. Mass comes from the rigid body, so every
// collider has the same density and mass spreads by area.
constexpr float kFriction = 0.4f;
constexpr float kDensity = 1.0f;

}  // namespace

ShapeSink::ShapeSink(b2Body& body, Collider2D& owner, bool sensor, std::vector<b2Fixture*>& out)
    : body_(body), out_(out) {
  def_.friction = kFriction;
  def_.restitution = 0.0f;
  def_.density = kDensity;
  def_.isSensor = sensor;
  def_.userData.pointer = reinterpret_cast<uintptr_t>(&owner);
}

void ShapeSink::Add(const b2Shape& shape) {
  def_.shape = &shape;
  out_.push_back(body_.CreateFixture(&def_));
}

void ShapeSink::AddCircle(glm::vec2 center, float radius) {
  b2CircleShape s;
  s.m_p = ToB2(center);
  s.m_radius = radius;
  Add(s);
}

bool ShapeSink::AddConvex(std::span<const glm::vec2> corners) {
  // Weld as b2PolygonShape::Set does, so that it never meets fewer than three corners.
  b2Vec2 kept[b2_maxPolygonVertices];
  int count = 0;
  for (glm::vec2 c : corners) {
    if (count == b2_maxPolygonVertices) return false;
    bool unique = true;
    for (int i = 0; i < count && unique; ++i) unique = glm::distance(ToGlm(kept[i]), c) >= 0.5f * b2_linearSlop;
    if (unique) kept[count++] = ToB2(c);
  }
  if (count < 3) return false;
  std::vector<glm::vec2> welded;
  for (int i = 0; i < count; ++i) welded.push_back(ToGlm(kept[i]));
  if (std::abs(SignedArea2(welded)) * 0.5f < kMinPolygonArea) return false;
  b2PolygonShape s;
  s.Set(kept, count);
  Add(s);
  return true;
}

void ShapeSink::AddEdge(glm::vec2 a, glm::vec2 b) {
  if (glm::distance(a, b) < b2_linearSlop) return;
  b2EdgeShape s;
  s.SetTwoSided(ToB2(a), ToB2(b));
  Add(s);
}

}  // namespace engine
