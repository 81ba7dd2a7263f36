#pragma once
// A polyline of constant or tapering width drawn as a flat triangle strip, such as the
// rope between two screws and its outline.

#include <vector>

#include <glm/glm.hpp>

#include "platform/Color.h"
#include "platform/Renderer.h"

namespace engine {

class LineRenderer final : public Renderer {
 public:
  // The points, in world space, or in the object's local space when useWorldSpace is off.
  std::vector<glm::vec3> points;
  bool useWorldSpace = true;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  void SetWidth(float width) { startWidth = endWidth = width; }
  // The line's material colour.
  Color color = Color::White();

  int positionCount() const { return static_cast<int>(points.size()); }
  // Sets point `index`; an index out of range is refused with a log line.
  void SetPosition(int index, const glm::vec3& point);

  // The strip's corners in world space, two per point (left then right of the direction
  // of travel). Joints are mitred, with the mitre capped so sharp turns stay bounded.
  std::vector<glm::vec2> StripCorners() const;

  void Draw(const DrawContext& context) override;
};

}  // namespace engine
