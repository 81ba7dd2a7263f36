/*
 * Builds triangle lists for flat shapes and trims them to a partial fill. ShapeOutline gives a
 * closed loop of points, which AppendSoftPolygon turns into a solid inside and a rim that fades to
 * transparent; AppendQuad adds a plain rectangle with hard edges. ClipToFill works on the finished
 * mesh, cutting each triangle by the convex regions from FillRegions. Outlines must be convex and
 * run counter-clockwise, because the inside is drawn as a fan and the outward side is taken from
 * the direction of travel.
 */
#include "platform/ui/ShapeMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Keeps the points p with dot(normal, p) >= offset.
struct HalfPlane {
  glm::vec2 normal;
  float offset;
  // The normal need not have unit length: callers use only the sign and the ratio of two distances
  // to the same plane, which scaling does not change.
  float Distance(glm::vec2 p) const { return glm::dot(normal, p) - offset; }
};
using Region = std::vector<HalfPlane>;  // a convex region: all of its half-planes

UiVertex Mix(const UiVertex& a, const UiVertex& b, float t) {
  return {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t, Lerp(a.color, b.color, t)};
}

// Walks the edges of a convex polygon, keeping the corners inside the plane and adding a point
// wherever an edge crosses it. The order of the corners is kept, so the result can be clipped
// again or drawn as a fan.
std::vector<UiVertex> Clip(const std::vector<UiVertex>& polygon, const HalfPlane& plane) {
  std::vector<UiVertex> out;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const UiVertex& a = polygon[i];
    const UiVertex& b = polygon[(i + 1) % polygon.size()];
    const float da = plane.Distance(a.position), db = plane.Distance(b.position);
    if (da >= 0.0f) out.push_back(a);
    // The signs differ here, so da - db is not zero. With da = 3 and db = -1 the cut lies at t =
    // 0.75, and Mix blends UV and colour there too, so gradients and soft rims carry on up to the
    // cut.
    if ((da >= 0.0f) != (db >= 0.0f)) out.push_back(Mix(a, b, da / (da - db)));
  }
  return out;
}

void AppendFan(const std::vector<UiVertex>& polygon, UiMesh& out) {
  // Every triangle shares the first corner, which covers the polygon correctly only if it is
  // convex. Fewer than three points add nothing.
  for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
    out.vertices.push_back(polygon[0]);
    out.vertices.push_back(polygon[i]);
    out.vertices.push_back(polygon[i + 1]);
  }
}

glm::vec2 UvAt(const Rect& rect, glm::vec2 p) {
  // The lower limit avoids a division by zero for a rectangle without width or height.
  const glm::vec2 size = glm::max(rect.size, glm::vec2(1e-6f));
  const glm::vec2 n = (p - rect.min) / size;
  // Positions have y up while v runs down, so the top edge gets v = 0.
  return {n.x, 1.0f - n.y};
}

void AppendArc(std::vector<glm::vec2>& out, glm::vec2 centre, glm::vec2 radius, float from, float to, int steps) {
  for (int i = 0; i <= steps; ++i) {
    const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
    out.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
  }
}

std::vector<Region> FillRegions(const Rect& rect, FillMethod method, FillOrigin origin, bool clockwise, float amount) {
  const glm::vec2 lo = rect.min, hi = rect.max();
  switch (method) {
    case FillMethod::Horizontal:
      // For a rectangle from x = 0 to 200 and an amount of 0.25, filling from the right keeps x >=
      // 150. The line below keeps x <= 50, written as -x >= -50 because a half-plane keeps the
      // larger side.
      if (origin == FillOrigin::Right) return {{{{1.0f, 0.0f}, hi.x - amount * rect.width()}}};
      return {{{{-1.0f, 0.0f}, -(lo.x + amount * rect.width())}}};
    case FillMethod::Vertical:
      if (origin == FillOrigin::Top) return {{{{0.0f, 1.0f}, hi.y - amount * rect.height()}}};
      return {{{{0.0f, -1.0f}, -(lo.y + amount * rect.height())}}};
    case FillMethod::Radial360: break;
  }
  float start = 0.0f;
  switch (origin) {
    case FillOrigin::Right: start = 0.0f; break;
    case FillOrigin::Top: start = kTau / 4.0f; break;
    case FillOrigin::Left: start = kTau / 2.0f; break;
    case FillOrigin::Bottom: start = kTau * 3.0f / 4.0f; break;
  }
  const glm::vec2 centre = rect.center();
  // Directions in the rectangle's proportions, so the sweep is by angle as if square.
  auto direction = [&](float angle) { return glm::vec2(std::cos(angle), std::sin(angle)) * rect.size; };
  // Pieces of at most a quarter turn stay convex in any proportions.
  std::vector<Region> regions;
  const float sweep = amount * kTau;
  // An amount of 0.6 is 2.4 quarter turns and so gives three pieces of 72 degrees each. The small
  // subtraction keeps rounding error from adding an extra piece at exact quarters.
  const int pieces = std::max(1, static_cast<int>(std::ceil(sweep / (kTau / 4.0f) - 1e-4f)));
  const float sign = clockwise ? -1.0f : 1.0f;
  for (int i = 0; i < pieces; ++i) {
    const float a = start + sign * sweep * static_cast<float>(i) / static_cast<float>(pieces);
    const float b = start + sign * sweep * static_cast<float>(i + 1) / static_cast<float>(pieces);
    // A clockwise sweep has b below a. Sorting them makes each wedge run counter-clockwise from
    // `from` to `to`, as the two half-planes below require.
    const glm::vec2 from = direction(std::min(a, b)), to = direction(std::max(a, b));
    const HalfPlane leftOfFrom{{-from.y, from.x}, glm::dot(glm::vec2(-from.y, from.x), centre)};
    const HalfPlane rightOfTo{{to.y, -to.x}, glm::dot(glm::vec2(to.y, -to.x), centre)};
    regions.push_back({leftOfFrom, rightOfTo});
  }
  return regions;
}

}  // namespace

float UiMesh::Area() const {
  float area = 0.0f;
  for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
    const UiVertex &a = vertices[i], &b = vertices[i + 1], &c = vertices[i + 2];
    const glm::vec2 ab = b.position - a.position, ac = c.position - a.position;
    // Weighting by the mean alpha counts a faded rim in part: a triangle with corner alphas of 1,
    // 0 and 0 adds a third of its area.
    const float alpha = (a.color.a + b.color.a + c.color.a) / 3.0f;
    area += 0.5f * std::abs(ab.x * ac.y - ab.y * ac.x) * alpha;
  }
  return area;
}

std::vector<glm::vec2> ShapeOutline(ImageShape shape, const Rect& rect, float cornerRadius, float pixel) {
  const glm::vec2 lo = rect.min, hi = rect.max();
  const float px = std::max(pixel, 1e-4f);
  std::vector<glm::vec2> out;
  if (shape == ImageShape::Ellipse) {
    const glm::vec2 radius = rect.size * 0.5f;
    const float perimeterPx = kTau * std::max(radius.x, radius.y) / px;
    // Aims at one segment for every four pixels. A radius of 100 pixels has a perimeter of about
    // 628 and gets 157 segments; the limits keep tiny ellipses round and huge ones affordable.
    const int steps = std::clamp(static_cast<int>(perimeterPx / 4.0f), 24, 160);
    AppendArc(out, rect.center(), radius, 0.0f, kTau, steps);
    out.pop_back();  // the last point closes the loop onto the first
    return out;
  }
  // Half the shorter side is the largest radius that fits. At that radius two corner arcs meet and
  // the shape becomes a pill.
  const float r = std::clamp(cornerRadius, 0.0f, std::min(rect.width(), rect.height()) * 0.5f);
  if (shape == ImageShape::Rectangle || r < px * 0.5f) return {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
  const int steps = std::clamp(static_cast<int>(std::ceil(r / px / 3.0f)), 2, 24);
  const float q = kTau / 4.0f;
  // The corners go bottom-right, top-right, top-left, bottom-left, which keeps the loop
  // counter-clockwise. The straight sides need no points of their own, as they join the end of one
  // arc to the start of the next.
  AppendArc(out, {hi.x - r, lo.y + r}, glm::vec2(r), -q, 0.0f, steps);
  AppendArc(out, {hi.x - r, hi.y - r}, glm::vec2(r), 0.0f, q, steps);
  AppendArc(out, {lo.x + r, hi.y - r}, glm::vec2(r), q, 2.0f * q, steps);
  AppendArc(out, {lo.x + r, lo.y + r}, glm::vec2(r), 2.0f * q, 3.0f * q, steps);
  // Arcs of a pill meet end to start; drop the repeated points.
  std::vector<glm::vec2> unique;
  for (const glm::vec2& p : out)
    if (unique.empty() || glm::distance(unique.back(), p) > px * 1e-3f) unique.push_back(p);
  // The loop closes on itself, so the last point is compared with the first as well. A repeated
  // point would make an edge of zero length, which AppendSoftPolygon cannot normalize.
  if (unique.size() > 1 && glm::distance(unique.front(), unique.back()) <= px * 1e-3f) unique.pop_back();
  return unique;
}

void AppendSoftPolygon(const std::vector<glm::vec2>& outline, const Rect& rect, float pixel,
                       const std::function<Color(glm::vec2)>& colorAt, UiMesh& out) {
  const std::size_t n = outline.size();
  if (n < 3) return;
  std::vector<UiVertex> inner(n), outer(n);
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec2 p = outline[i];
    const glm::vec2 before = p - outline[(i + n - 1) % n], after = outline[(i + 1) % n] - p;
    // Turning the edge direction a quarter to the right points outwards on a counter-clockwise
    // loop.
    const glm::vec2 n0 = glm::normalize(glm::vec2(before.y, -before.x));
    const glm::vec2 n1 = glm::normalize(glm::vec2(after.y, -after.x));
    // The mean of the two edge normals points out through the corner. At a right angle its dot
    // product with n0 is about 0.707, so the offset grows from 0.5 to about 0.707 of a pixel; the
    // lower limit of 0.5 caps it at one pixel for sharp corners.
    const glm::vec2 mid = glm::normalize(n0 + n1);
    // The mitre keeps the rim one pixel wide across sharp corners too.
    const glm::vec2 mitre = mid / std::max(glm::dot(mid, n0), 0.5f) * (pixel * 0.5f);
    const glm::vec2 in = p - mitre, outPoint = p + mitre;
    inner[i] = {in, UvAt(rect, in), colorAt(in)};
    Color faded = colorAt(outPoint);
    // Only the alpha goes to zero; the colour is kept, so the edge fades out without changing hue.
    faded.a = 0.0f;
    outer[i] = {outPoint, UvAt(rect, outPoint), faded};
  }
  AppendFan(inner, out);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    // Two triangles for each edge join the solid inside to the transparent outer loop.
    out.vertices.insert(out.vertices.end(), {inner[i], outer[i], outer[j], inner[i], outer[j], inner[j]});
  }
}

void AppendQuad(const Rect& rect, const std::function<Color(glm::vec2)>& colorAt, UiMesh& out) {
  const glm::vec2 lo = rect.min, hi = rect.max();
  auto v = [&](glm::vec2 p) { return UiVertex{p, UvAt(rect, p), colorAt(p)}; };
  const UiVertex a = v(lo), b = v({hi.x, lo.y}), c = v(hi), d = v({lo.x, hi.y});
  out.vertices.insert(out.vertices.end(), {a, b, c, a, c, d});
}

void ClipToFill(UiMesh& mesh, const Rect& rect, FillMethod method, FillOrigin origin, bool clockwise, float amount) {
  if (amount >= 1.0f) return;
  // Written as a negation so that NaN also empties the mesh.
  if (!(amount > 0.0f)) {
    mesh.Clear();
    return;
  }
  const std::vector<Region> regions = FillRegions(rect, method, origin, clockwise, amount);
  UiMesh clipped;
  for (std::size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
    const std::vector<UiVertex> triangle{mesh.vertices[i], mesh.vertices[i + 1], mesh.vertices[i + 2]};
    // Each region starts from the whole triangle, and the pieces are added together. The regions
    // meet only along their borders, so translucent shapes are not drawn twice where they join.
    for (const Region& region : regions) {
      std::vector<UiVertex> piece = triangle;
      for (const HalfPlane& plane : region) {
        piece = Clip(piece, plane);
        if (piece.size() < 3) break;
      }
      if (piece.size() >= 3) AppendFan(piece, clipped);
    }
  }
  mesh = std::move(clipped);
}

}  // namespace engine
