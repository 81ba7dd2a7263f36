/*
 * Turns a widget's local triangles into tinted SDL vertices in screen pixels and submits them in a
 * single SDL_RenderGeometry call.
 */
#include "platform/ui/UiDraw.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/GameObject.h"
#include "platform/SdlColor.h"
#include "platform/ui/RectTransform.h"

namespace engine {
void UiDrawContext::Draw(const UiMesh& mesh, const RectTransform& rect, SDL_Texture* texture, const Color& multiplier,
                         bool snap) {
  if (mesh.empty()) return;
  const glm::mat4& toWorld = rect.transform().localToWorldMatrix();
  // World y grows upwards and SDL's downwards, so y is flipped: on a screen 1080 high, world y
  // 1000 lands at 80.
  auto toScreen = [&](glm::vec2 local) {
    const glm::vec4 w = toWorld * glm::vec4(local, 0.0f, 1.0f);
    return glm::vec2(w.x, screenHeight_ - w.y);
  };
  glm::vec2 offset(0.0f);
  const bool unrotated = toWorld[0][1] == 0.0f && toWorld[1][0] == 0.0f;
  // The first vertex alone sets one offset for the whole mesh, so its proportions hold: a corner
  // at (10.3, 20.6) shifts everything by (-0.3, 0.4). Rounding each vertex by itself could stretch
  // a quad by a pixel.
  if (snap && unrotated) {
    const glm::vec2 first = toScreen(mesh.vertices.front().position);
    offset = glm::round(first) - first;
  }
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(mesh.vertices.size());
  for (const UiVertex& v : mesh.vertices) {
    const glm::vec2 p = toScreen(v.position) + offset;
    const SDL_Color c{ToSdlChannel(v.color.r * multiplier.r), ToSdlChannel(v.color.g * multiplier.g),
                      ToSdlChannel(v.color.b * multiplier.b), ToSdlChannel(v.color.a * multiplier.a)};
    // SDL refuses the whole mesh when one texture coordinate lies outside 0..1, and a
    // quad's far corner can come out a rounding error past 1 at some screen scales.
    const glm::vec2 uv = glm::clamp(v.uv, 0.0f, 1.0f);
    vertices.push_back({{p.x, p.y}, c, {uv.x, uv.y}});
  }
  SDL_RenderGeometry(&renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

}  // namespace engine
