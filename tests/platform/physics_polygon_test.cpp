/*
 * Checks the splitting of outlines into convex pieces, and the polygon collider built on it. The
 * helpers are an independent reference: they test points against the outline itself and against
 * each piece, so the splitter is not judged by its own results. Valid outlines must give convex
 * counter-clockwise pieces that together cover the same region, whichever way the outline winds.
 * Degenerate ones must give an error and no pieces, which at collider level means no fixtures and
 * a log message.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "physics_fixture.h"
#include "platform/physics/ConvexSplit.h"
#include "platform/physics/PolygonCollider2D.h"

using engine::ConvexSplit;
using engine::SplitIntoConvex;
using Outline = std::vector<glm::vec2>;

namespace {

// SignedArea2 gives twice the area, negative for clockwise outlines, hence the abs and the half.
float Area(const Outline& p) { return std::abs(engine::SignedArea2(p)) * 0.5f; }

// Even-odd point test against the outline itself.
bool Inside(const Outline& poly, glm::vec2 q) {
  bool in = false;
  // j trails i by one, starting at the last corner, so the closing edge is tested as well.
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const glm::vec2 a = poly[i], b = poly[j];
    // Counts edges crossed by a ray going right from q. The first comparison holds only if the
    // edge's ends lie on different sides of q.y, so horizontal edges are skipped before the
    // division by b.y - a.y.
    if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

bool InConvex(const Outline& piece, glm::vec2 q) {
  for (size_t i = 0; i < piece.size(); ++i) {
    const glm::vec2 e = piece[(i + 1) % piece.size()] - piece[i], d = q - piece[i];
    // Expects counter-clockwise corners: a negative cross product puts q to the right of an edge,
    // so outside. Points exactly on an edge count as inside, which keeps a seam between two pieces
    // covered.
    if (e.x * d.y - e.y * d.x < 0) return false;
  }
  return true;
}

float DistanceToOutline(const Outline& poly, glm::vec2 q) {
  float best = 1e9f;
  for (size_t i = 0; i < poly.size(); ++i) {
    const glm::vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    // Projects q onto the edge's line and clamps to the segment, so beyond either end the distance
    // is taken to the corner.
    const float t = glm::clamp(glm::dot(q - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
    best = std::min(best, glm::distance(q, a + t * (b - a)));
  }
  return best;
}

// Corners alternate between outer and inner radius, counter-clockwise from (outer, 0). Equal radii
// give a regular polygon with 2 * points corners: Star(4, 1, 1) is an octagon.
Outline Star(int points, float outer, float inner) {
  Outline s;
  for (int i = 0; i < 2 * points; ++i) {
    const float a = 3.14159265f * static_cast<float>(i) / static_cast<float>(points);
    const float r = i % 2 ? inner : outer;
    s.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return s;
}

Outline Reversed(Outline o) {
  std::reverse(o.begin(), o.end());
  return o;
}

struct SplitCase {
  const char* name;
  Outline outline;
  size_t maxPieces;  // a bound on how well neighbours are merged
};

class ConvexSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ConvexSplitTest, PiecesCoverTheOutlineExactly) {
  const SplitCase& c = GetParam();
  const ConvexSplit split = SplitIntoConvex(c.outline);
  ASSERT_TRUE(split.error.empty()) << split.error;
  ASSERT_FALSE(split.pieces.empty());
  EXPECT_LE(split.pieces.size(), c.maxPieces);
  float area = 0;
  for (const Outline& piece : split.pieces) {
    EXPECT_GE(piece.size(), 3u);
    EXPECT_LE(piece.size(), 8u);
    EXPECT_GT(engine::SignedArea2(piece), 0.0f) << "counter-clockwise";
    const size_t n = piece.size();
    for (size_t i = 0; i < n; ++i) {
      // The edges into and out of corner i. Their cross product must not be negative; the small
      // allowance is for rounding at nearly straight corners.
      const glm::vec2 u = piece[i] - piece[(i + n - 1) % n], v = piece[(i + 1) % n] - piece[i];
      EXPECT_GE(u.x * v.y - u.y * v.x, -1e-6f) << "convex at corner " << i;
    }
    area += Area(piece);
  }
  EXPECT_NEAR(area, Area(c.outline), 1e-4f * Area(c.outline));

  glm::vec2 lo(1e9f), hi(-1e9f);
  // The outline's bounding box, sampled below on a grid of 41 by 41 points.
  for (glm::vec2 p : c.outline) lo = glm::min(lo, p), hi = glm::max(hi, p);
  for (int i = 0; i <= 40; ++i)
    for (int j = 0; j <= 40; ++j) {
      const glm::vec2 q = lo + (hi - lo) * glm::vec2(static_cast<float>(i), static_cast<float>(j)) / 40.0f;
      // So close to the outline, rounding could put a point on either side, and the two tests
      // might disagree for no real reason.
      if (DistanceToOutline(c.outline, q) < 1e-3f) continue;
      // With the areas equal, covering every inside point and no outside one means no overlap either.
      bool covered = false;
      for (const Outline& piece : split.pieces) covered = covered || InConvex(piece, q);
      EXPECT_EQ(covered, Inside(c.outline, q)) << "at (" << q.x << ", " << q.y << ")";
    }
}

// For the L, U, comb and star the bound is one more than the number of inward corners: 1, 2, 4 and
// 5 give 2, 3, 5 and 6. The 40-corner circle is convex but exceeds 8 corners per piece; it takes
// 38 triangles, at most 6 to a piece, so 7 pieces is the least possible.
INSTANTIATE_TEST_SUITE_P(
    Outlines, ConvexSplitTest,
    ::testing::Values(
        SplitCase{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        SplitCase{"SquareClockwise", Reversed({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), 1},
        SplitCase{"SquareWithCornersOnEdges", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0.5f}, {1, 1}, {0, 1}, {0, 0}}, 1},
        SplitCase{"Octagon", Star(4, 1, 1), 1},
        SplitCase{"LShape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 2},
        SplitCase{"LShapeClockwise", Reversed({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}), 2},
        SplitCase{"UShape", {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3},
        SplitCase{"Star", Star(5, 1.0f, 0.4f), 6},
        SplitCase{"StarClockwise", Reversed(Star(5, 1.0f, 0.4f)), 6},
        SplitCase{"Comb", {{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
                  5},
        SplitCase{"ManyCornersCircle", Star(20, 2, 2), 7}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ConvexSplitRefusal, DegenerateOutlinesAreRefusedWithAReason) {
  // The repeated-point case has only two distinct points. The bow tie's diagonals cross at (0.5,
  // 0.5), and in the last outline the corner (1, 0) lies on the edge from (0, 0) to (2, 0).
  const std::vector<std::pair<const char*, Outline>> cases = {
      {"two points", {{0, 0}, {1, 0}}},
      {"repeated point", {{0, 0}, {0, 0}, {0, 0}, {0.001f, 0}}},
      {"a straight line", {{0, 0}, {1, 0}, {2, 0}, {0.5f, 0}}},
      {"tiny", {{0, 0}, {0.003f, 0}, {0.003f, 0.003f}, {0, 0.003f}}},
      {"bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}},
      {"touching itself", {{0, 0}, {2, 0}, {2, 2}, {1, 0}, {0, 2}}},
  };
  for (const auto& [what, outline] : cases) {
    const ConvexSplit split = SplitIntoConvex(outline);
    EXPECT_FALSE(split.error.empty()) << what;
    EXPECT_TRUE(split.pieces.empty()) << what;
  }
}

class PolygonColliderTest : public PhysicsTest {};

TEST_F(PolygonColliderTest, AConcaveBoardIsSolidWhereItsOutlineIs) {
  auto& g = engine::GameObject::Create("UBoard");
  g.transform().SetLocalScale({2, 2, 1});
  auto& poly = g.AddComponent<engine::PolygonCollider2D>();
  const Outline u = {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  // u is counter-clockwise, so the collider is given a clockwise outline and has to cope with it.
  // No frame runs before the queries, so the new shape must answer at once.
  poly.SetPoints(Reversed(u));
  EXPECT_GE(poly.pieceCount(), 2);
  EXPECT_TRUE(poly.OverlapPoint({1, 1}));     // local (0.5, 0.5): the base
  EXPECT_FALSE(poly.OverlapPoint({3, 3}));    // local (1.5, 1.5): the notch
  EXPECT_TRUE(poly.OverlapPoint({5, 3}));     // local (2.5, 1.5): the right arm
  EXPECT_NEAR(poly.bounds().size().x, 6.0f, 1e-4f);
  EXPECT_EQ(world.OverlapPoint({3, 3}), nullptr);
}

TEST_F(PolygonColliderTest, ADegenerateOutlineMakesNoFixtureAndSaysWhy) {
  auto& g = engine::GameObject::Create("Sliver");
  auto& poly = g.AddComponent<engine::PolygonCollider2D>();
  // Started before SetPoints, because the message is expected from that call; the three points lie
  // on one line and enclose nothing.
  LogCapture captured;
  poly.SetPoints(Outline{{0, 0}, {1, 0}, {2, 0}});
  EXPECT_EQ(poly.pieceCount(), 0);
  EXPECT_TRUE(poly.fixtures().empty());
  EXPECT_NE(captured.text().find("'Sliver'"), std::string::npos);
}

}  // namespace
