/*
 * Keeps a line of at least two points and passes each consecutive pair to the sink as a separate
 * edge in the body's frame.
 */
#include "platform/physics/EdgeCollider2D.h"

#include <spdlog/spdlog.h>

#include "platform/GameObject.h"
#include "platform/physics/ShapeSink.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::span<const glm::vec2> points) {
  if (points.size() < 2) {
    spdlog::warn("EdgeCollider2D::SetPoints: '{}' got {} points; an edge needs at least two", gameObject().name,
                 points.size());
    return;
  }
  points_.assign(points.begin(), points.end());
  RebuildFixtures();
}

void EdgeCollider2D::BuildShapes(const Affine2& toBody, ShapeSink& sink) const {
  // N points give N - 1 edges; the last point is not joined to the first.
  for (size_t i = 0; i + 1 < points_.size(); ++i)
    sink.AddEdge(toBody.Apply(points_[i] + offset()), toBody.Apply(points_[i + 1] + offset()));
}

}  // namespace engine
