// Line renderers: the strip they draw and their place in the draw order.

#include <gmock/gmock.h>

#include "platform/LineRenderer.h"
#include "platform/RenderSystem.h"
#include "platform/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::LineRenderer;

class LineTest : public EngineTest {
 protected:
  engine::RenderSystem& render = engine.AddModule(std::make_unique<engine::RenderSystem>());
  LineRenderer& line = GameObject::Create("rope").AddComponent<LineRenderer>();
};

void ExpectNear(glm::vec2 a, glm::vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5);
  EXPECT_NEAR(a.y, b.y, 1e-5);
}

TEST_F(LineTest, AStraightLineIsABandOfItsWidth) {
  line.points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  line.SetWidth(0.2f);
  const auto c = line.StripCorners();
  ASSERT_EQ(c.size(), 6u);
  for (int i = 0; i < 3; ++i) {
    ExpectNear(c[2 * i], {static_cast<float>(i), 0.1f});
    ExpectNear(c[2 * i + 1], {static_cast<float>(i), -0.1f});
  }
}

TEST_F(LineTest, WidthTapersAndJointsKeepTheSegmentWidth) {
  line.points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};  // a right-angle turn
  line.startWidth = 0.2f;
  line.endWidth = 0.2f;
  const auto c = line.StripCorners();
  // The mitred corner of a right angle lies sqrt(2) half-widths out along the bisector.
  EXPECT_NEAR(glm::distance(c[2], c[3]), 0.2f * std::sqrt(2.0f), 1e-5);

  line.points = {{0, 0, 0}, {2, 0, 0}};
  line.startWidth = 0.4f;
  line.endWidth = 0.0f;
  const auto t = line.StripCorners();
  EXPECT_NEAR(glm::distance(t[0], t[1]), 0.4f, 1e-5);
  EXPECT_NEAR(glm::distance(t[2], t[3]), 0.0f, 1e-5);
}

TEST_F(LineTest, LocalPointsFollowTheObjectAndTooFewPointsDrawNothing) {
  line.useWorldSpace = false;
  line.points = {{0, 0, 0}, {1, 0, 0}};
  line.transform().SetPosition({5, 5, 0});
  EXPECT_NEAR(line.StripCorners()[0].x, 5.0f, 1e-5);
  line.points.resize(1);
  EXPECT_TRUE(line.StripCorners().empty());
  line.SetPosition(3, {0, 0, 0});  // refused with a log line
}

TEST_F(LineTest, LinesSortWithSpritesByOrder) {
  auto& screw = GameObject::Create("screw").AddComponent<engine::SpriteRenderer>();
  screw.sortingOrder = 10;
  line.sortingOrder = 9;  // the rope sits just under the screw head it ties
  auto& outline = GameObject::Create("outline").AddComponent<LineRenderer>();
  outline.sortingOrder = 8;
  std::vector<std::string> names;
  for (engine::Renderer* r : render.DrawOrder()) names.push_back(r->gameObject().name);
  EXPECT_THAT(names, ::testing::ElementsAre("outline", "rope", "screw"));
}

}  // namespace
