/*
 * Carries points between a board's frame and the world, measures points, circles and shapes
 * against polygons, and files boxes in a grid for quick lookup. CircleInside and PolygonNear both
 * combine PolygonContains with DistanceToEdges, one with slack and one without. OverlapArea
 * compares the boxes from BoundsOf first and runs Clip and Area only on pairs whose boxes meet.
 * BoundsGrid is filled once by its constructor; Meeting then only reads it, using the same Cell
 * mapping for the query as was used for the boxes.
 */
#include "puzzle/LevelGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Positive when `b` turns counter-clockwise from `a`. Clip reads the sign as a side of an edge,
// and Area sums the values.
float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

glm::vec2 Rotate(glm::vec2 p, float degrees) {
  const float r = glm::radians(degrees);
  const float c = std::cos(r), s = std::sin(r);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // Clamping `t` keeps the nearest point on the segment. A zero-length edge would divide by zero,
  // so it counts as the point `a`.
  const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::distance(p, a + ab * t);
}

// Sutherland-Hodgman: `subject` cut by every edge of the convex counter-clockwise `clip`.
std::vector<glm::vec2> Clip(std::vector<glm::vec2> subject, const std::vector<glm::vec2>& clip) {
  for (std::size_t i = 0; i < clip.size() && !subject.empty(); ++i) {
    const glm::vec2 a = clip[i], b = clip[(i + 1) % clip.size()];
    // The inside of a counter-clockwise polygon is to the left of each edge; a point exactly on
    // the edge is kept.
    const auto inside = [&](glm::vec2 p) { return Cross(b - a, p - a) >= 0.0f; };
    std::vector<glm::vec2> kept;
    for (std::size_t k = 0; k < subject.size(); ++k) {
      const glm::vec2 p = subject[k], q = subject[(k + 1) % subject.size()];
      const bool pIn = inside(p), qIn = inside(q);
      if (pIn) kept.push_back(p);
      if (pIn != qIn) {
        // One value is negative and the other is not, so dp - dq cannot be zero. With dp = 3 and
        // dq = -1 the cut lies 3/4 of the way from p to q.
        const float dp = Cross(b - a, p - a), dq = Cross(b - a, q - a);
        kept.push_back(p + (q - p) * (dp / (dp - dq)));
      }
    }
    subject = std::move(kept);
  }
  return subject;
}

// Shoelace sum. Empty input, a point or a two-point sliver left by Clip gives 0, and the winding
// does not matter.
float Area(const std::vector<glm::vec2>& polygon) {
  float twice = 0.0f;
  for (std::size_t i = 0; i < polygon.size(); ++i) twice += Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
  return std::abs(twice) * 0.5f;
}

}  // namespace

glm::vec2 BoardToWorld(const BoardData& board, glm::vec2 local) {
  return board.position + Rotate(local, board.rotation);
}

glm::vec2 WorldToBoard(const BoardData& board, glm::vec2 world) {
  return Rotate(world - board.position, -board.rotation);
}

std::vector<glm::vec2> WorldOutline(const BoardData& board) {
  std::vector<glm::vec2> out;
  out.reserve(board.outline.size());
  for (glm::vec2 p : board.outline) out.push_back(BoardToWorld(board, p));
  return out;
}

bool PolygonContains(std::span<const glm::vec2> polygon, glm::vec2 p) {
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const glm::vec2 a = polygon[i], b = polygon[j];
    // The first test passes only when the edge crosses p's height, so b.y - a.y is never zero in
    // the division. Each crossing to the right of p flips the answer.
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
  }
  return inside;
}

float DistanceToEdges(std::span<const glm::vec2> polygon, glm::vec2 p) {
  // A polygon without points stays infinitely far away, so PolygonNear answers false for it.
  float best = INFINITY;
  for (std::size_t i = 0; i < polygon.size(); ++i)
    best = std::min(best, DistanceToSegment(p, polygon[i], polygon[(i + 1) % polygon.size()]));
  return best;
}

bool CircleInside(std::span<const glm::vec2> polygon, glm::vec2 center, float radius) {
  // With radius 0.3, a centre 0.29995 from an edge still fits, since the limit is 0.2999.
  return PolygonContains(polygon, center) && DistanceToEdges(polygon, center) >= radius - kGeometrySlack;
}

bool PolygonNear(std::span<const glm::vec2> polygon, glm::vec2 center, float radius) {
  return PolygonContains(polygon, center) || DistanceToEdges(polygon, center) < radius;
}

float OverlapArea(const std::vector<std::vector<glm::vec2>>& a, const std::vector<std::vector<glm::vec2>>& b) {
  std::vector<Bounds> boundsB;
  boundsB.reserve(b.size());
  for (const auto& pb : b) boundsB.push_back(BoundsOf(pb));
  float total = 0.0f;
  for (const auto& pa : a) {
    const Bounds boundsA = BoundsOf(pa);
    // Every pair of pieces adds its share, so the pieces of one shape must not overlap each other,
    // or the common part would be counted twice.
    for (std::size_t k = 0; k < b.size(); ++k)
      if (boundsA.Meets(boundsB[k])) total += Area(Clip(pa, b[k]));
  }
  return total;
}

Bounds BoundsOf(std::span<const glm::vec2> points) {
  if (points.empty()) return {};
  Bounds out{points[0], points[0]};
  for (glm::vec2 p : points) {
    out.min = glm::min(out.min, p);
    out.max = glm::max(out.max, p);
  }
  return out;
}

// A box is filed in every cell it covers, so one index may stand in several cells.
BoundsGrid::BoundsGrid(std::vector<Bounds> boxes) : boxes_(std::move(boxes)), cells_(kCells * kCells) {
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    const auto [x0, y0] = Cell(boxes_[i].min);
    const auto [x1, y1] = Cell(boxes_[i].max);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) cells_[static_cast<std::size_t>(y * kCells + x)].push_back(i);
  }
}

std::pair<int, int> BoundsGrid::Cell(glm::vec2 p) const {
  const auto index = [](float v) {
    // Maps the board area onto 0 to kCells: v = 0 gives 16. Positions past the area land in the
    // edge cells, and a value that is not finite is taken as 0 because it has no int equivalent.
    const float t = (v + kBoardAreaHalfSize) / (2 * kBoardAreaHalfSize) * kCells;
    return std::clamp(static_cast<int>(std::floor(std::isfinite(t) ? t : 0.0f)), 0, kCells - 1);
  };
  return {index(p.x), index(p.y)};
}

std::vector<std::size_t> BoundsGrid::Meeting(const Bounds& query, std::size_t limit) const {
  std::vector<std::size_t> out;
  const auto [x0, y0] = Cell(query.min);
  const auto [x1, y1] = Cell(query.max);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      for (std::size_t i : cells_[static_cast<std::size_t>(y * kCells + x)])
        if (i < limit && boxes_[i].Meets(query)) out.push_back(i);
  // A box sharing several cells with the query was added once for each. std::unique drops only
  // neighbouring repeats, so the sort must come first.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}
