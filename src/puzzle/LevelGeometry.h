#pragma once
// Plane geometry of level data: board frames, points against outlines, board overlaps.
// Pure functions; callable from any thread.

#include <glm/glm.hpp>
#include <span>
#include <utility>
#include <vector>

#include "puzzle/LevelData.h"

// Tolerance for hand-typed coordinates: a hole exactly its radius from an edge still fits.
inline constexpr float kGeometrySlack = 1e-4f;

// `local`, a point in the board's frame, in world coordinates.
glm::vec2 BoardToWorld(const BoardData& board, glm::vec2 local);
// `world` in the board's frame (the inverse of BoardToWorld).
glm::vec2 WorldToBoard(const BoardData& board, glm::vec2 world);
// The board's outline in world coordinates.
std::vector<glm::vec2> WorldOutline(const BoardData& board);

// Whether `p` lies strictly inside the simple polygon `polygon` (either winding); a point on
// an edge may go either way.
bool PolygonContains(std::span<const glm::vec2> polygon, glm::vec2 p);
// The distance from `p` to the nearest edge of the closed polygon `polygon`.
float DistanceToEdges(std::span<const glm::vec2> polygon, glm::vec2 p);
// Whether a circle of `radius` around `center` lies within the polygon (touching the edge
// counts as within).
bool CircleInside(std::span<const glm::vec2> polygon, glm::vec2 center, float radius);
// Whether the polygon reaches within `radius` of `center` (or contains it).
bool PolygonNear(std::span<const glm::vec2> polygon, glm::vec2 center, float radius);

// An axis-aligned box.
struct Bounds {
  glm::vec2 min{0.0f}, max{0.0f};
  bool Meets(const Bounds& other) const {
    return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y;
  }
};
Bounds BoundsOf(std::span<const glm::vec2> points);

// The broad phase of the level checks: boxes filed in a uniform grid over the board area,
// so finding the boxes that may meet one costs about the number that do, not the number
// of boxes. Boxes past the area are filed at its edge.
class BoundsGrid {
 public:
  explicit BoundsGrid(std::vector<Bounds> boxes);
  // Indices, ascending, of the boxes below `limit` that meet `query`.
  std::vector<std::size_t> Meeting(const Bounds& query, std::size_t limit) const;

 private:
  static constexpr int kCells = 32;
  std::pair<int, int> Cell(glm::vec2 p) const;
  std::vector<Bounds> boxes_;
  std::vector<std::vector<std::size_t>> cells_;
};

// The area shared by two shapes, each given as convex counter-clockwise pieces. Boards that
// only touch along an edge share none.
float OverlapArea(const std::vector<std::vector<glm::vec2>>& a, const std::vector<std::vector<glm::vec2>>& b);
