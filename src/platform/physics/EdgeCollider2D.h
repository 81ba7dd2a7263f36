#pragma once
// An open line of connected segments, solid from both sides.

#include <span>
#include <vector>

#include "platform/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D final : public Collider2D {
 public:
  const std::vector<glm::vec2>& points() const { return points_; }
  // Sets the line in the object's local space; fewer than two points is refused with a
  // log line. Segments shorter than 0.005 units once scaled are left out.
  void SetPoints(std::span<const glm::vec2> points);

 protected:
  void BuildShapes(const Affine2& toBody, ShapeSink& sink) const override;

 private:
  std::vector<glm::vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace engine
