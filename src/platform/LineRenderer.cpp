/*
 * Widens a polyline into a flat strip and draws it through SDL. StripCorners works in world space
 * and yields a pair of corners per point; Draw projects them to the screen and joins neighbouring
 * pairs with two triangles. Fewer than two points give no corners, and then nothing is drawn.
 */
#include "platform/LineRenderer.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/SdlColor.h"

namespace engine {
namespace {

// A mitre longer than this many half-widths (a turn sharper than about 150 degrees) is
// cut short.
constexpr float kMitreLimit = 4.0f;

glm::vec2 Perpendicular(glm::vec2 d) { return {-d.y, d.x}; }

// Nearly coincident points give a zero vector, which avoids dividing by a length close to zero.
glm::vec2 Direction(glm::vec2 from, glm::vec2 to) {
  const glm::vec2 d = to - from;
  const float len = glm::length(d);
  return len > 1e-6f ? d / len : glm::vec2(0.0f);
}

}  // namespace

void LineRenderer::SetPosition(int index, const glm::vec3& point) {
  if (index < 0 || index >= positionCount()) {
    spdlog::warn("LineRenderer::SetPosition: '{}' has {} points, index {} is out of range; resize points first",
                 gameObject().name, positionCount(), index);
    return;
  }
  points[static_cast<size_t>(index)] = point;
}

std::vector<glm::vec2> LineRenderer::StripCorners() const {
  std::vector<glm::vec2> out;
  const size_t n = points.size();
  if (n < 2) return out;
  std::vector<glm::vec2> p(n);
  for (size_t i = 0; i < n; ++i)
    p[i] = glm::vec2(useWorldSpace ? points[i] : transform().TransformPoint(points[i]));
  out.reserve(n * 2);
  for (size_t i = 0; i < n; ++i) {
    // The first point has no incoming segment and borrows the outgoing one; the last reuses its
    // incoming one, so both ends are cut square.
    const glm::vec2 in = i > 0 ? Direction(p[i - 1], p[i]) : Direction(p[0], p[1]);
    const glm::vec2 outDir = i + 1 < n ? Direction(p[i], p[i + 1]) : in;
    glm::vec2 tangent = in + outDir;
    // When the line doubles straight back, the two directions cancel and cannot be normalised, so
    // the outgoing one stands in.
    tangent = glm::length(tangent) > 1e-6f ? glm::normalize(tangent) : outDir;
    const glm::vec2 normal = Perpendicular(tangent);
    // Mitre: stretch the offset so each segment keeps its full width at the joint.
    const float cosHalf = std::max(glm::dot(normal, Perpendicular(outDir)), 1.0f / kMitreLimit);
    // The taper runs by point index, not by distance. Widths 0.1 to 0.3 over three points give 0.2
    // in the middle, a half-width of 0.1; at a right-angled joint cosHalf is about 0.707,
    // stretching it to about 0.141.
    const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
    const float half = 0.5f * (startWidth + (endWidth - startWidth) * t) / cosHalf;
    out.push_back(p[i] + normal * half);
    out.push_back(p[i] - normal * half);
  }
  return out;
}

void LineRenderer::Draw(const DrawContext& context) {
  if (color.a <= 0.0f) return;
  const std::vector<glm::vec2> corners = StripCorners();
  if (corners.empty()) return;
  const SDL_Color c = ToSdl(color);
  std::vector<SDL_Vertex> v;
  v.reserve(corners.size());
  for (const glm::vec2& w : corners) {
    const glm::vec4 s = context.worldToScreen * glm::vec4(w, 0.0f, 1.0f);
    v.push_back({{s.x, s.y}, c, {0, 0}});
  }
  std::vector<int> indices;
  // Three points make six corners and two segments, hence twelve indices. At least four corners
  // exist here, so the subtraction cannot wrap.
  indices.reserve((corners.size() / 2 - 1) * 6);
  for (int i = 0; i + 3 < static_cast<int>(corners.size()); i += 2)
    indices.insert(indices.end(), {i, i + 1, i + 2, i + 1, i + 3, i + 2});
  SDL_RenderGeometry(&context.sdl, nullptr, v.data(), static_cast<int>(v.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

}  // namespace engine
