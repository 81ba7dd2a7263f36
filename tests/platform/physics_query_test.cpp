/*
 * Checks the world's queries: circle overlaps, point tests, rays and collider bounds. Colliders
 * are placed at distances chosen to fall just inside or just outside a query's reach, and the
 * results are compared by object, order and position without stepping the simulation. Point
 * results come nearest the camera first and, at equal depth, oldest first. A ray with a zero
 * direction acts as a point test. Layer masks and the trigger setting narrow what a query may
 * return.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

using engine::Collider2D;
using engine::GameObject;
using engine::LayerBit;

namespace {

class QueryTest : public PhysicsTest {
 protected:
  // Keeps the order of the results, so comparing with a list checks the order as well as the
  // contents.
  std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->gameObject().name);
    return out;
  }
};

// The covering test of a screw: a circle of 0.11 around its centre, on every layer but its own.
TEST_F(QueryTest, CircleOverlapFindsExactlyTheCollidersInReach) {
  const int screwLayer = world.layers().NameToLayer("Screw");
  auto& screw = GameObject::Create("Screw");
  screw.layer = screwLayer;
  screw.AddComponent<engine::CircleCollider2D>().SetRadius(0.1f);

  struct Near {
    const char* name;
    float edgeDistance;  // from the screw's centre to the nearest point of the shape
    bool circle;
    bool onScrewLayer;
  };
  // Measured against the query radius of 0.11: 0.105 and 0.1 are in reach, while 0.115 and 0.12
  // miss narrowly and must not be reported. A board at 0 touches the centre itself.
  const Near near[] = {
      {"BoardCovering", 0.0f, false, false},  {"BoardInReach", 0.105f, false, false},
      {"BoardInSkin", 0.115f, false, false},  {"BoardOut", 0.2f, false, false},
      {"HoleInReach", 0.1f, true, false},     {"HoleOut", 0.12f, true, false},
      {"OtherScrew", 0.05f, true, true},
  };
  for (const Near& n : near) {
    auto& g = GameObject::Create(n.name);
    if (n.onScrewLayer) g.layer = screwLayer;
    if (n.circle) {
      // The centre is one radius beyond the wanted edge distance: HoleInReach sits at 0.1 + 0.2 =
      // 0.3, so its nearest point is 0.1 away.
      g.transform().SetPosition({n.edgeDistance + 0.2f, 0, 0});
      g.AddComponent<engine::CircleCollider2D>().SetRadius(0.2f);
    } else {
      g.transform().SetPosition({0, n.edgeDistance + 0.5f, 0});  // a 2 x 1 board above the screw
      g.AddComponent<engine::BoxCollider2D>().SetSize({2, 1});
    }
  }
  auto& trigger = GameObject::Create("TriggerAround");
  trigger.AddComponent<engine::BoxCollider2D>().SetSize({20, 20});
  trigger.GetComponent<Collider2D>()->SetIsTrigger(true);

  const glm::vec2 centre = screw.GetComponent<Collider2D>()->bounds().center();
  // Colliders at equal depth are expected in the order they were made. The mask leaves out both
  // screws; the trigger is listed because queries still include triggers here.
  EXPECT_EQ(Names(world.OverlapCircleAll(centre, 0.11f, ~LayerBit(screwLayer))),
            (std::vector<std::string>{"BoardCovering", "BoardInReach", "HoleInReach", "TriggerAround"}));
  EXPECT_EQ(Names(world.OverlapCircleAll(centre, 0.11f, LayerBit(screwLayer))),
            (std::vector<std::string>{"Screw", "OtherScrew"}));

  auto settings = world.settings();
  settings.queriesHitTriggers = false;
  world.SetSettings(settings);
  std::vector<Collider2D*> reuse;
  // Same query with triggers switched off: TriggerAround drops out and three of the four remain.
  // This form fills the caller's vector and returns the count.
  EXPECT_EQ(world.OverlapCircle(centre, 0.11f, reuse, ~LayerBit(screwLayer)), 3);
}

TEST_F(QueryTest, RayAtAPointHitsTheColliderThereAndNotItsNeighbour) {
  auto& a = MakeStaticBox("A", {-0.5f, 0}, {1, 1});        // x in [-1, 0]
  auto& b = MakeStaticBox("B", {0.51f, 0}, {1, 1});        // x in [0.01, 1.01]
  // C is centred at y = 1.01 and is 1 high, so it spans 0.51 to 1.51 and leaves a gap of 0.01
  // above A.
  auto& c = MakeStaticBox("C", {0, 0.5f + 0.01f + 0.5f}, {2, 1});  // above, 0.01 apart
  struct Case {
    glm::vec2 point;
    GameObject* expect;
  };
  // Points lie 0.001 inside an edge or in the middle of a gap. At x = 0.005, between A's edge at 0
  // and B's at 0.01, nothing may be hit, so shapes must not be treated as larger than they are.
  for (Case k : {Case{{-0.001f, 0}, &a}, Case{{0.005f, 0}, nullptr}, Case{{0.011f, 0}, &b},
                 Case{{-0.5f, 0.499f}, &a}, Case{{-0.5f, 0.505f}, nullptr}, Case{{-0.5f, 0.511f}, &c}}) {
    SCOPED_TRACE(testing::Message() << "at (" << k.point.x << ", " << k.point.y << ")");
    const engine::RaycastHit2D hit = world.Raycast(k.point, glm::vec2(0));
    if (!k.expect) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit.collider->gameObject(), k.expect);
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_EQ(hit.point, k.point);
  }
  // The point lies well inside A, but A is on layer 0, which this mask leaves out.
  EXPECT_FALSE(world.Raycast({-0.5f, 0}, glm::vec2(0), 0, ~LayerBit(0))) << "the layer mask applies";
}

TEST_F(QueryTest, StackedCollidersAtAPointComeNearestTheCameraFirst) {
  auto& board = MakeStaticBox("Board", {0, 0}, {2, 2});
  auto& screw = GameObject::Create("Screw");
  // Made after the board but with a lower z, which counts as nearer the camera, so depth has to
  // outrank age.
  screw.transform().SetPosition({0, 0, -6});
  screw.AddComponent<engine::CircleCollider2D>();
  auto& later = MakeStaticBox("LaterBoard", {0, 0}, {2, 2});
  std::vector<Collider2D*> all = world.OverlapPointAll({0, 0});
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(&all[0]->gameObject(), &screw);
  EXPECT_EQ(&all[1]->gameObject(), &board) << "equal depth: the older first";
  EXPECT_EQ(&all[2]->gameObject(), &later);
  EXPECT_EQ(&world.Raycast({0, 0}, glm::vec2(0)).collider->gameObject(), &screw);
}

TEST_F(QueryTest, RayAlongADirectionHitsTheFirstSurface) {
  MakeStaticBox("Near", {3, 0}, {1, 1});
  MakeStaticBox("Far", {6, 0}, {1, 1});
  // The direction has length 2, yet the distance must come out in world units: Near's left side is
  // at 3 - 0.5 = 2.5. A ray limited to 2.0 therefore stops short of it.
  const engine::RaycastHit2D hit = world.Raycast({0, 0}, {2, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject().name, "Near");
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
  EXPECT_FALSE(world.Raycast({0, 0}, {1, 0}, 2.0f)) << "too short";
  EXPECT_FALSE(world.Raycast({0, 0}, {0, 1}));
}

TEST_F(QueryTest, BoundsFollowScaleTurnAndOffset) {
  auto& g = GameObject::Create("Board");
  g.transform().SetPosition({1, 2, 0});
  g.transform().SetLocalScale({2, 3, 1});
  g.transform().SetEulerAngles({0, 0, 90});
  auto& box = g.AddComponent<engine::BoxCollider2D>();
  box.SetSize({1, 0.5f});
  box.SetOffset({0.5f, 0});
  const engine::Bounds2D b = box.bounds();
  // Local box x in [0, 1], y in [-0.25, 0.25]; scaled x in [0, 2], y in [-0.75, 0.75]; turned 90 degrees.
  EXPECT_NEAR(b.min.x, 1 - 0.75f, 1e-5f);
  EXPECT_NEAR(b.max.x, 1 + 0.75f, 1e-5f);
  EXPECT_NEAR(b.min.y, 2.0f, 1e-5f);
  EXPECT_NEAR(b.max.y, 4.0f, 1e-5f);
  EXPECT_NEAR(b.center().y, 3.0f, 1e-5f);

  auto& circle = GameObject::Create("Circle").AddComponent<engine::CircleCollider2D>();
  circle.transform().SetLocalScale({0.15f, 0.15f, 0.15f});
  world.SyncTransforms();  // the scale reaches the shape at the next step, or now when asked
  // The radius was never set: the default circle is 1 across, so a scale of 0.15 gives 0.15.
  EXPECT_NEAR(circle.bounds().size().x, 0.15f, 1e-6f);
}

}  // namespace
