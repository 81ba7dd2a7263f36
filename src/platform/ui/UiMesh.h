#pragma once
// Triangles a widget draws, in its local space (canvas units, y up): every three
// vertices make one triangle. Texture coordinates run from the top-left corner, y down.

#include <glm/glm.hpp>
#include <vector>

#include "platform/Color.h"

namespace engine {

struct UiVertex {
  glm::vec2 position{0.0f};
  glm::vec2 uv{0.0f};
  Color color;
};

struct UiMesh {
  std::vector<UiVertex> vertices;

  void Clear() { vertices.clear(); }
  bool empty() const { return vertices.empty(); }
  // The covered area, counting each vertex's alpha (a soft rim counts by its coverage).
  float Area() const;
};

}  // namespace engine
