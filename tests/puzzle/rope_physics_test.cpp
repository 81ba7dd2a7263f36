// The rope between two screws, driven directly: its chain in the rope world, how it hangs,
// its two lines, and its release.

#include <gtest/gtest.h>

#include "platform/LineRenderer.h"
#include "platform/SpriteRenderer.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "puzzle/RopePhysics.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

// Checks a rope from its first frame to its removal, with plain objects standing in for screws.
// Each test calls Tie, which builds two screws and a rope and steps one frame, then reads the rod
// list and the points of the line renderer to judge the result. The fixture installs the physics
// worlds before any rope exists, and keeps the main one so a test can count the bodies in it.
class RopeTest : public EngineTest {
 protected:
  RopeTest() : main(engine::PhysicsWorld::InstallStandardWorlds(engine)) {}

  // A stand-in screw: an object at `at` whose child 0 is a head sprite drawn at `order`.
  GameObject& Screw(const char* name, glm::vec2 at, int order = 3) {
    GameObject& g = GameObject::Create(name);
    g.transform().SetPosition({at, -3.0f});
    GameObject& head = GameObject::Create("Head", &g.transform());
    head.AddComponent<engine::SpriteRenderer>().sortingOrder = order;
    return g;
  }

  // Both screws have to be set before the first frame, because that frame is what builds the
  // chain; callers can read rods and line points as soon as this returns.
  RopePhysics& Tie(glm::vec2 a, glm::vec2 b) {
    GameObject& r = GameObject::Create("Rope");
    auto& rope = r.AddComponent<RopePhysics>();
    rope.screw1 = &Screw("s1", a);
    rope.screw2 = &Screw("s2", b);
    Frames(1);
    return rope;
  }

  // Returns a copy, so the points stay as they were even if later frames move the rope.
  static std::vector<glm::vec3> Line(RopePhysics& rope) { return rope.GetComponent<engine::LineRenderer>()->points; }

  engine::PhysicsWorld& main;
};

TEST_F(RopeTest, SegmentsFollowTheGapBetweenTheScrews) {
  struct Case {
    glm::vec2 a, b;
    size_t segments;
  };
  // The counts follow ten segments per unit of distance, with a fraction going up: 0.25 gives 2.5
  // and so 3, and the diagonal of about 0.07 gives 0.7 and so 1.
  for (const Case& c : {Case{{0, 0}, {0.25f, 0}, 3}, Case{{0, 0}, {1.0f, 0}, 10}, Case{{-1, 1}, {-1, -0.5f}, 15},
                        Case{{0, 0}, {0.05f, 0.05f}, 1}}) {
    SCOPED_TRACE(testing::Message() << "from " << c.a.x << "," << c.a.y << " to " << c.b.x << "," << c.b.y);
    RopePhysics& rope = Tie(c.a, c.b);
    EXPECT_EQ(rope.ropeSegments().size(), c.segments);
    const std::vector<glm::vec3> line = Line(rope);
    ASSERT_EQ(line.size(), c.segments + 1);
    EXPECT_NEAR(line.front().x, c.a.x, 2e-3f);
    EXPECT_NEAR(line.front().y, c.a.y, 2e-3f);
    EXPECT_NEAR(line.back().x, c.b.x, 2e-3f);
    EXPECT_NEAR(line.back().y, c.b.y, 2e-3f);
    for (auto& rod : rope.ropeSegments())
      EXPECT_EQ(rod->GetComponent<engine::Rigidbody2D>()->world()->name(), engine::PhysicsWorld::kRopeName);
    // The screws are not children of the rope, so each is destroyed by itself. The frame
    // afterwards lets the removals happen before the next case ties its own rope.
    engine::Destroy(&rope.gameObject());
    engine::Destroy(rope.screw1.get());
    engine::Destroy(rope.screw2.get());
    Frames(1);
  }
  EXPECT_EQ(main.bodyCount(), 0) << "nothing of a rope lives in the main world";
}

TEST_F(RopeTest, ItHangsBetweenItsScrewsUnderThemAndComesToRest) {
  RopePhysics& rope = Tie({-1, 0}, {1, 0});
  Frames(300);
  const std::vector<glm::vec3> line = Line(rope);
  EXPECT_NEAR(line.front().x, -1.0f, 0.01f);
  EXPECT_NEAR(line.front().y, 0.0f, 0.01f);
  EXPECT_NEAR(line.back().x, 1.0f, 0.01f);
  EXPECT_NEAR(line.back().y, 0.0f, 0.01f);
  // Two units make 20 segments and 21 points, so index 10 is the exact middle.
  const glm::vec3 middle = line[line.size() / 2];
  EXPECT_LT(middle.y, -0.2f) << "it sags";
  EXPECT_NEAR(middle.x, 0.0f, 0.05f) << "evenly";
  EXPECT_EQ(line.front().z, -3.0f) << "at the screws' depth";
  for (auto& rod : rope.ropeSegments())
    EXPECT_FALSE(rod->GetComponent<engine::Rigidbody2D>()->IsAwake()) << "at rest, so the rope world costs nothing";

  const auto* lineRenderer = rope.GetComponent<engine::LineRenderer>();
  const engine::Transform* outline = rope.transform().Find("OutlineRenderer");
  ASSERT_NE(outline, nullptr);
  const auto* outlineRenderer = outline->gameObject().GetComponent<engine::LineRenderer>();
  EXPECT_EQ(lineRenderer->sortingOrder, 2) << "just under the first screw's head";
  EXPECT_EQ(outlineRenderer->sortingOrder, 1) << "behind the rope";
  EXPECT_GT(outlineRenderer->startWidth, lineRenderer->startWidth);
  EXPECT_EQ(outlineRenderer->points, lineRenderer->points);
}

TEST_F(RopeTest, ReleasedItFallsApartAndIsGoneThreeSecondsLater) {
  RopePhysics& rope = Tie({-1, 0}, {1, 0});
  Frames(100);
  // These references turn false once their objects are destroyed. The rods are copied out because
  // the rope's own list goes away with it.
  engine::Ref<GameObject> object(&rope.gameObject());
  std::vector<engine::Ref<GameObject>> rods(rope.ropeSegments().begin(), rope.ropeSegments().end());
  rope.Offhingjoint();
  // A second release must be harmless.
  rope.Offhingjoint();
  for (auto& rod : rods)
    for (auto* pin : rod->GetComponents<engine::HingeJoint2D>()) EXPECT_FALSE(pin->isConnected());
  Frames(60);
  ASSERT_TRUE(object);
  EXPECT_LT(rods.front()->transform().position().y, -2.0f) << "the pieces fall";
  EXPECT_TRUE(rope.released());
  // With the 60 frames already run, this stops one frame short of the removal time; the two frames
  // after it step past that time.
  Frames(static_cast<int>(RopePhysics::kRemoveAfterSeconds / kStep) - 61);
  EXPECT_TRUE(object) << "still there just before 3 s";
  Frames(2);
  EXPECT_FALSE(object);
  for (auto& rod : rods) EXPECT_FALSE(rod);
}

}  // namespace
