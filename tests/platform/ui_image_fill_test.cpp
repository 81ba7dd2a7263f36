// Filled images cover the share of their rect that the fill amount says, from the
// origin they fill from.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/Image.h"
#include "support/EngineFixture.h"

namespace {

using engine::FillMethod;
using engine::FillOrigin;
using engine::Image;
using engine::Rect;
using engine::UiMesh;

// A 200x200 square from (-100, -100); a tiny pixel keeps the soft rim out of the sums.
const Rect kSquare{{-100.0f, -100.0f}, {200.0f, 200.0f}};
constexpr float kPixel = 1e-3f;

struct Extent {
  glm::vec2 min, max;
};

Extent Bounds(const UiMesh& mesh) {
  // Starts inside out, so the first vertex sets both corners. A mesh without vertices keeps this
  // reversed box, so callers must not compare the bounds of an empty one.
  Extent e{glm::vec2(1e9f), glm::vec2(-1e9f)};
  for (const auto& v : mesh.vertices) {
    e.min = glm::min(e.min, v.position);
    e.max = glm::max(e.max, v.position);
  }
  return e;
}

// The extent is in the rect's own coordinates, with y pointing up: 60% from the bottom is 120 of
// 200 units and ends at y = 20.
struct FillCase {
  const char* what;
  FillMethod method;
  FillOrigin origin;
  bool clockwise;
  float amount;
  Extent extent;  // of what is drawn
};

class ImageFillTest : public EngineTest, public ::testing::WithParamInterface<FillCase> {
 protected:
  Image& image = engine::GameObject::Create("Image").AddComponent<Image>();
};

TEST_P(ImageFillTest, CoversItsShareFromItsOrigin) {
  const FillCase& c = GetParam();
  image.type = engine::ImageType::Filled;
  image.fillMethod = c.method;
  image.fillOrigin = c.origin;
  image.fillClockwise = c.clockwise;
  image.fillAmount = c.amount;
  UiMesh mesh;
  image.BuildMesh(kSquare, kPixel, mesh);
  // The tolerance is a thousandth of the whole square. The area is checked beside the bounds
  // because different fills can share the same bounds.
  EXPECT_NEAR(mesh.Area(), c.amount * 200.0f * 200.0f, 40.0f) << c.what;
  // An empty fill has no extent to compare.
  if (c.amount <= 0.0f) return;
  const Extent e = Bounds(mesh);
  EXPECT_NEAR(e.min.x, c.extent.min.x, 0.01f) << c.what;
  EXPECT_NEAR(e.min.y, c.extent.min.y, 0.01f) << c.what;
  EXPECT_NEAR(e.max.x, c.extent.max.x, 0.01f) << c.what;
  EXPECT_NEAR(e.max.y, c.extent.max.y, 0.01f) << c.what;
}

// A straight fill of 30% is 60 units, so from the left it ends at -40 and from the right it begins
// at 40. A radial eighth from the top ends in the corner, so it has the same bounds as the
// quarter; only the area, 5000 against 10000, tells them apart. Clockwise from the left goes over
// the top, so that half has y from 0 to 100.
INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFillTest,
    ::testing::Values(
        FillCase{"nothing", FillMethod::Horizontal, FillOrigin::Left, true, 0.0f, {}},
        FillCase{"whole", FillMethod::Vertical, FillOrigin::Bottom, true, 1.0f, {{-100, -100}, {100, 100}}},
        FillCase{"30% from the left", FillMethod::Horizontal, FillOrigin::Left, true, 0.3f, {{-100, -100}, {-40, 100}}},
        FillCase{"30% from the right", FillMethod::Horizontal, FillOrigin::Right, true, 0.3f, {{40, -100}, {100, 100}}},
        FillCase{
            "60% from the bottom", FillMethod::Vertical, FillOrigin::Bottom, true, 0.6f, {{-100, -100}, {100, 20}}},
        FillCase{"60% from the top", FillMethod::Vertical, FillOrigin::Top, true, 0.6f, {{-100, -20}, {100, 100}}},
        FillCase{"an eighth clockwise from the top",
                 FillMethod::Radial360,
                 FillOrigin::Top,
                 true,
                 0.125f,
                 {{0, 0}, {100, 100}}},
        FillCase{"a quarter clockwise from the top",
                 FillMethod::Radial360,
                 FillOrigin::Top,
                 true,
                 0.25f,
                 {{0, 0}, {100, 100}}},
        FillCase{"a quarter anticlockwise from the top",
                 FillMethod::Radial360,
                 FillOrigin::Top,
                 false,
                 0.25f,
                 {{-100, 0}, {0, 100}}},
        FillCase{"half clockwise from the left",
                 FillMethod::Radial360,
                 FillOrigin::Left,
                 true,
                 0.5f,
                 {{-100, 0}, {100, 100}}},
        FillCase{"three quarters from the bottom",
                 FillMethod::Radial360,
                 FillOrigin::Bottom,
                 true,
                 0.75f,
                 {{-100, -100}, {100, 100}}}),
    [](const ::testing::TestParamInfo<FillCase>& tp) { return "Case" + std::to_string(tp.index); });

// On a wide rect the fill follows the corners, not the true angle. A real 45 degrees would meet
// the top edge at x = 50 and cover 1250; the sweep to the corner covers the triangle of 200 by 50,
// which is 5000, an eighth of the whole. The direction is left at its default, which must be
// clockwise for the right-hand corner to be reached.
TEST_F(ImageFillTest, RadialFillOfARectangleSweepsItsCornersAtTheEighths) {
  const Rect wide{{-200.0f, -50.0f}, {400.0f, 100.0f}};
  image.type = engine::ImageType::Filled;
  image.fillMethod = FillMethod::Radial360;
  image.fillOrigin = FillOrigin::Top;
  image.fillAmount = 0.125f;
  UiMesh mesh;
  image.BuildMesh(wide, kPixel, mesh);
  EXPECT_NEAR(mesh.Area(), 400.0f * 100.0f / 8.0f, 10.0f);
  EXPECT_NEAR(Bounds(mesh).max.x, 200.0f, 0.01f) << "the first eighth ends at the top-right corner";
}

TEST_F(ImageFillTest, SoftRimKeepsTheCoveredAreaOfAShape) {
  image.shape = engine::ImageShape::Ellipse;
  UiMesh mesh;
  // A pixel of one unit makes the rim a thousand times wider than in the fills above, so a rim
  // that added to or took from the shape would show in the area.
  image.BuildMesh(kSquare, 1.0f, mesh);
  EXPECT_NEAR(mesh.Area(), 3.14159265f * 100.0f * 100.0f, 0.005f * 31416.0f);
  image.shape = engine::ImageShape::RoundedRectangle;
  image.cornerRadius = 40.0f;
  // The same mesh is used again without clearing it. The area below is right only if BuildMesh
  // replaces what it finds.
  image.BuildMesh(kSquare, 1.0f, mesh);
  // The square less what the four corners lose: (4 - π) · 40² is about 1373, which leaves 38627,
  // with a tolerance of 200.
  EXPECT_NEAR(mesh.Area(), 200.0f * 200.0f - (4.0f - 3.14159265f) * 40.0f * 40.0f, 0.005f * 40000.0f);
}

TEST_F(ImageFillTest, PreservedAspectCentresTheSprite) {
  image.sprite = engine::Sprite::FromSvg("<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50'/>", "wide");
  image.preserveAspect = true;
  // The sprite is twice as wide as it is high. At the full width of 200 it is 100 high, and
  // centring leaves 50 free above and below, so it starts at y = -50.
  const Rect drawn = image.DrawRect(kSquare);
  EXPECT_EQ(drawn.size, glm::vec2(200, 100));
  EXPECT_EQ(drawn.min, glm::vec2(-100, -50));
}

}  // namespace
