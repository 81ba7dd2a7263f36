#pragma once
// An axis-aligned rectangle: the lower-left corner and the size (y up, as in canvas and
// world space).

#include <glm/glm.hpp>

namespace engine {

struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};

  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
  float width() const { return size.x; }
  float height() const { return size.y; }
  // The point at `normalized` (0..1 on each axis) of the rectangle.
  glm::vec2 At(glm::vec2 normalized) const { return min + size * normalized; }
  // Edges count as inside.
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
  bool operator==(const Rect&) const = default;
};

// The overlap of two rectangles; empty (zero size) when they do not meet.
inline Rect Intersect(const Rect& a, const Rect& b) {
  const glm::vec2 lo = glm::max(a.min, b.min);
  const glm::vec2 hi = glm::min(a.max(), b.max());
  return {lo, glm::max(hi - lo, glm::vec2(0.0f))};
}

}  // namespace engine
