#pragma once
// A collider of one or more outlines (paths). Each path is any simple polygon, convex or
// concave, either winding; concave ones are split into convex pieces for Box2D. Paths are
// solid and may overlap.

#include <span>
#include <vector>

#include "platform/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D final : public Collider2D {
 public:
  int pathCount() const { return static_cast<int>(paths_.size()); }
  // The corners of path `index`, or an empty list (with a log line) when out of range.
  const std::vector<glm::vec2>& GetPath(int index) const;
  // Sets path `index` (0 .. pathCount(), the last adding a path) in the object's local space.
  // An outline that is degenerate (fewer than three distinct corners, no area, crossing
  // edges) is kept but makes no fixture, with a log line naming the object.
  void SetPath(int index, std::span<const glm::vec2> points);
  // Replaces every path by the one outline `points`.
  void SetPoints(std::span<const glm::vec2> points);
  void SetPathCount(int count);

  // How many convex pieces the last build made (0 while not live).
  int pieceCount() const { return pieces_; }

 protected:
  void BuildShapes(const Affine2& toBody, ShapeSink& sink) const override;

 private:
  std::vector<std::vector<glm::vec2>> paths_;
  mutable int pieces_ = 0;
};

}  // namespace engine
