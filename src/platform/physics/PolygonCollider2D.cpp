/*
 * Stores outlines as lists of corners and turns them into convex Box2D fixtures. An accepted edit
 * changes paths_ first and then calls RebuildFixtures; a refused one logs and leaves both alone.
 * BuildShapes takes each outline through the body transform and the convex split to the sink.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <spdlog/spdlog.h>

#include "platform/GameObject.h"
#include "platform/physics/ConvexSplit.h"
#include "platform/physics/ShapeSink.h"

namespace engine {

const std::vector<glm::vec2>& PolygonCollider2D::GetPath(int index) const {
  static const std::vector<glm::vec2> none;
  if (index < 0 || index >= pathCount()) {
    spdlog::warn("PolygonCollider2D::GetPath: '{}' has {} paths, index {} is out of range", gameObject().name,
                 pathCount(), index);
    // Static storage keeps the returned reference valid after the call.
    return none;
  }
  return paths_[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::span<const glm::vec2> points) {
  if (index < 0 || index > pathCount()) {
    spdlog::warn("PolygonCollider2D::SetPath: '{}' has {} paths, index {} is out of range; add paths in order",
                 gameObject().name, pathCount(), index);
    return;
  }
  // With 2 paths, index 2 appends a third, while index 3 was refused above, so no gap can arise.
  if (index == pathCount()) paths_.emplace_back();
  paths_[static_cast<size_t>(index)].assign(points.begin(), points.end());
  RebuildFixtures();
}

void PolygonCollider2D::SetPoints(std::span<const glm::vec2> points) {
  paths_.assign(1, std::vector<glm::vec2>(points.begin(), points.end()));
  RebuildFixtures();
}

void PolygonCollider2D::SetPathCount(int count) {
  if (count < 0) {
    spdlog::warn("PolygonCollider2D::SetPathCount: count {} of '{}' refused; give 0 or more", count,
                 gameObject().name);
    return;
  }
  paths_.resize(static_cast<size_t>(count));
  RebuildFixtures();
}

void PolygonCollider2D::BuildShapes(const Affine2& toBody, ShapeSink& sink) const {
  pieces_ = 0;
  for (size_t i = 0; i < paths_.size(); ++i) {
    // Growing the count in SetPathCount leaves empty paths; they are skipped without a warning.
    if (paths_[i].empty()) continue;
    std::vector<glm::vec2> mapped;
    mapped.reserve(paths_[i].size());
    // The offset is in local space, so it goes in before the map and is scaled and turned with the
    // corners.
    for (glm::vec2 p : paths_[i]) mapped.push_back(toBody.Apply(p + offset()));
    ConvexSplit split = SplitIntoConvex(mapped);
    if (!split.error.empty()) {
      spdlog::warn("PolygonCollider2D: path {} of '{}' refused: {}; give a simple outline of real size", i,
                   gameObject().name, split.error);
      // A refused path does not stop the ones after it.
      continue;
    }
    // The sink may skip a tiny piece, so pieces_ can be lower than the split's own count.
    for (const auto& piece : split.pieces)
      if (sink.AddConvex(piece)) ++pieces_;
  }
}

}  // namespace engine
