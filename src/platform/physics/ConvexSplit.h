#pragma once
// Splits a simple polygon outline (concave or convex, either winding) into convex pieces
// small enough for Box2D: ear clipping into triangles, then merging neighbours across
// shared edges while the union stays convex (Hertel-Mehlhorn).

#include <glm/glm.hpp>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct ConvexSplit {
  std::vector<std::vector<glm::vec2>> pieces;  // each convex, counter-clockwise, 3..maxVertices corners
  std::string error;                           // why the outline was refused; empty on success
};

// Corners closer than this are one corner (Box2D welds them the same way).
inline constexpr float kWeldDistance = 0.0025f;
// An outline or piece enclosing less area than this (square units) is degenerate.
inline constexpr float kMinPolygonArea = 1e-5f;

// Splits `outline`. Repeated corners and corners on a straight edge are dropped first. An
// outline with fewer than three corners, with no area, or whose edges cross is refused
// (no pieces, `error` says why). Pure function; callable from any thread.
ConvexSplit SplitIntoConvex(std::span<const glm::vec2> outline, int maxVertices = 8);

// Twice the signed area (positive counter-clockwise).
float SignedArea2(std::span<const glm::vec2> polygon);

}  // namespace engine
