/*
 * Turns an outline into convex pieces in fixed stages: useless corners are dropped, flat outlines
 * refused, the winding made counter-clockwise, crossing edges refused, triangles cut off and
 * finally merged. The order matters, because ear clipping reads a positive turn as a convex
 * corner, which holds only for counter-clockwise input. Pieces are lists of indices into the
 * cleaned points, so shared edges are matched exactly, and become coordinates only at the end.
 */
#include "platform/physics/ConvexSplit.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Turn at b going a -> b -> c, relative to the lengths so the test does not depend on scale.
float RelativeTurn(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  const glm::vec2 u = b - a, v = c - b;
  const float len = std::sqrt(glm::dot(u, u) * glm::dot(v, v));
  // This is the sine of the turn: a right angle gives 1 at every size. A full reversal gives 0,
  // which is why a spike counts as straight, and so does a side of zero length.
  return len > 0.0f ? Cross(u, v) / len : 0.0f;
}

constexpr float kStraight = 1e-6f;  // a turn this small (in radians, near enough) is straight on

std::vector<glm::vec2> Clean(std::span<const glm::vec2> in) {
  std::vector<glm::vec2> pts;
  // Each corner is compared with the last one kept, not the last one read. With points at x = 0,
  // 0.002 and 0.004 the second is dropped and the third stays, being 0.004 from the first.
  for (glm::vec2 p : in)
    if (pts.empty() || glm::distance(pts.back(), p) > kWeldDistance) pts.push_back(p);
  while (pts.size() > 1 && glm::distance(pts.front(), pts.back()) <= kWeldDistance) pts.pop_back();
  // Corners on a straight run (and zero-width spikes) add nothing; removing one may make
  // its neighbour straight, so repeat until none is left.
  for (bool removed = true; removed && pts.size() >= 3;) {
    removed = false;
    for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
      const size_t n = pts.size();
      if (std::abs(RelativeTurn(pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n])) <= kStraight) {
        // The next corner slides into slot i and is skipped by ++i; the repeat pass set off by
        // `removed` picks it up.
        pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
      }
    }
  }
  return pts;
}

// Two segments cross when the ends of each lie strictly on opposite sides of the other. Failing
// that, an end whose cross product is exactly zero touches if it lies within the other's bounding
// box, which also catches collinear overlap.
bool SegmentsTouch(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
  const float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
  const float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  auto onSegment = [](glm::vec2 p, glm::vec2 q, glm::vec2 r, float side) {
    return side == 0.0f && std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) &&
           std::min(p.y, q.y) <= r.y && r.y <= std::max(p.y, q.y);
  };
  return onSegment(a, b, c, d1) || onSegment(a, b, d, d2) || onSegment(c, d, a, d3) || onSegment(c, d, b, d4);
}

bool IsSimple(const std::vector<glm::vec2>& p) {
  const size_t n = p.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j) {
      // Neighbouring edges share a corner and would be reported as touching; the first and last
      // edge are neighbours through the wrap-around.
      const bool adjacent = j == i + 1 || (i == 0 && j == n - 1);
      if (adjacent) continue;
      if (SegmentsTouch(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
    }
  return true;
}

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  // Expects a, b, c counter-clockwise. The border counts as inside, so a corner lying on the cut
  // a-c blocks the ear.
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

using Piece = std::vector<int>;  // corner indices, counter-clockwise

bool EarClip(const std::vector<glm::vec2>& p, std::vector<Piece>& triangles) {
  std::vector<int> left(p.size());
  for (size_t i = 0; i < p.size(); ++i) left[i] = static_cast<int>(i);
  while (left.size() > 3) {
    bool clipped = false;
    const size_t n = left.size();
    for (size_t i = 0; i < n; ++i) {
      const int a = left[(i + n - 1) % n], b = left[i], c = left[(i + 1) % n];
      const float turn = RelativeTurn(p[a], p[b], p[c]);
      if (std::abs(turn) <= kStraight) {  // clipping made b straight: it lies on the edge a-c
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
        clipped = true;
        break;
      }
      // A right turn is a reflex corner, and cutting there would take area outside the outline.
      if (turn < 0) continue;
      bool blocked = false;
      for (int k : left) {
        if (k == a || k == b || k == c || p[k] == p[a] || p[k] == p[b] || p[k] == p[c]) continue;
        if (InTriangle(p[k], p[a], p[b], p[c])) {
          blocked = true;
          break;
        }
      }
      if (blocked) continue;
      triangles.push_back({a, b, c});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      // Start the scan afresh, since n and the positions no longer match `left`.
      break;
    }
    // A full pass without progress would otherwise repeat forever.
    if (!clipped) return false;
  }
  // The last three corners form the final triangle unless they are flat. A square 0, 1, 2, 3 gives
  // {3, 0, 1} and then {1, 2, 3}.
  if (std::abs(RelativeTurn(p[left[0]], p[left[1]], p[left[2]])) > kStraight) triangles.push_back(left);
  return true;
}

bool IsConvex(const std::vector<glm::vec2>& p, const Piece& piece) {
  const size_t n = piece.size();
  for (size_t i = 0; i < n; ++i)
    if (RelativeTurn(p[piece[(i + n - 1) % n]], p[piece[i]], p[piece[(i + 1) % n]]) < -kStraight) return false;
  return true;
}

// The union of `a` and `b` across their shared edge, or empty when they share none.
Piece Join(const Piece& a, const Piece& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    const int from = a[i], to = a[(i + 1) % a.size()];
    for (size_t j = 0; j < b.size(); ++j) {
      // Both pieces run counter-clockwise, so a shared edge appears in opposite directions.
      // Joining {3, 0, 1} and {1, 2, 3} over the edge 1-3 gives {3, 0, 1, 2}.
      if (b[j] != to || b[(j + 1) % b.size()] != from) continue;
      Piece out;
      // a from `to` round to `from`, then b's corners strictly between `from` and `to`.
      for (size_t k = 0; k < a.size(); ++k) out.push_back(a[(i + 1 + k) % a.size()]);
      for (size_t k = 2; k < b.size(); ++k) out.push_back(b[(j + k) % b.size()]);
      return out;
    }
  }
  return {};
}

void Merge(const std::vector<glm::vec2>& p, std::vector<Piece>& pieces, size_t maxVertices) {
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < pieces.size() && !merged; ++i)
      for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
        // The two shared corners are counted in both pieces, so two triangles make 3 + 3 - 2 = 4.
        if (pieces[i].size() + pieces[j].size() - 2 > maxVertices) continue;
        Piece joined = Join(pieces[i], pieces[j]);
        if (joined.empty() || !IsConvex(p, joined)) continue;
        pieces[i] = std::move(joined);
        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
      }
  }
}

}  // namespace

float SignedArea2(std::span<const glm::vec2> polygon) {
  float twice = 0;
  const size_t n = polygon.size();
  // Shoelace sum: a counter-clockwise unit square gives 2.
  for (size_t i = 0; i < n; ++i) twice += Cross(polygon[i], polygon[(i + 1) % n]);
  return twice;
}

ConvexSplit SplitIntoConvex(std::span<const glm::vec2> outline, int maxVertices) {
  ConvexSplit out;
  std::vector<glm::vec2> p = Clean(outline);
  if (p.size() < 3) {
    out.error = "fewer than three distinct corners";
    return out;
  }
  const float area2 = SignedArea2(p);
  if (std::abs(area2) * 0.5f < kMinPolygonArea) {
    out.error = "the outline encloses (almost) no area";
    return out;
  }
  if (area2 < 0) std::reverse(p.begin(), p.end());
  if (!IsSimple(p)) {
    out.error = "edges of the outline cross or touch";
    return out;
  }
  std::vector<Piece> pieces;
  if (!EarClip(p, pieces)) {
    out.error = "the outline could not be split (is it simple?)";
    return out;
  }
  // A limit below 3 is raised to 3, which also keeps a negative value from becoming a huge size_t.
  Merge(p, pieces, static_cast<size_t>(std::max(3, maxVertices)));
  for (const Piece& piece : pieces) {
    std::vector<glm::vec2> corners;
    for (int k : piece) corners.push_back(p[static_cast<size_t>(k)]);
    out.pieces.push_back(std::move(corners));
  }
  return out;
}

}  // namespace engine
