#pragma once
// What a collider needs to describe its geometry: the map from its own local space into
// the frame of the body it is attached to, and a sink that turns shapes into fixtures.
// Internal to the physics layer.

#include <box2d/b2_fixture.h>

#include <glm/glm.hpp>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

class Collider2D;

// p -> m * p + t: a collider's local space (offset included by the collider) to its body's frame.
struct Affine2 {
  glm::mat2 m{1.0f};
  glm::vec2 t{0.0f};
  glm::vec2 Apply(glm::vec2 p) const { return m * p + t; }
  // How much a radius grows: the longer of the two mapped axes.
  float RadiusScale() const { return std::max(glm::length(m[0]), glm::length(m[1])); }
};

class ShapeSink {
 public:
  ShapeSink(b2Body& body, Collider2D& owner, bool sensor, std::vector<b2Fixture*>& out);

  void AddCircle(glm::vec2 center, float radius);
  // A convex polygon of 3..8 corners, either winding. A piece that Box2D would weld into
  // fewer than three corners or whose area is negligible is skipped; returns whether it was added.
  bool AddConvex(std::span<const glm::vec2> corners);
  void AddEdge(glm::vec2 a, glm::vec2 b);

 private:
  void Add(const b2Shape& shape);
  b2Body& body_;
  b2FixtureDef def_;
  std::vector<b2Fixture*>& out_;
};

}  // namespace engine
