/*
 * Checks how poses pass between transforms and physics bodies. Changes made by code to a transform
 * reach the body at the next frame, and a simulated dynamic body writes its position and rotation
 * back, while z stays with the transform. The later tests follow the same link through parents,
 * scales, child colliders and bodies that are added or removed, so most of them change something,
 * run a frame and then compare both sides.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

using engine::GameObject;
using engine::RigidbodyType2D;

namespace {

class SyncTest : public PhysicsTest {};

TEST_F(SyncTest, CodeMovesKinematicAndStaticBodiesThroughTheTransform) {
  for (RigidbodyType2D type : {RigidbodyType2D::Kinematic, RigidbodyType2D::Static}) {
    GameObject& g = MakeBox("Moved", {0, 0}, {1, 1}, type);
    g.transform().SetPosition({3, -2, 7});
    g.transform().SetEulerAngles({0, 0, 30});
    Frames(1);
    EXPECT_NEAR(Rb(g).position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(Rb(g).position().y, -2.0f, 1e-5f);
    EXPECT_NEAR(Rb(g).rotation(), 30.0f, 1e-3f);
    EXPECT_EQ(g.transform().position().z, 7.0f) << "z is the transform's own";
    // The point is (0.2, 0.2) from the new centre, about 0.28 away, so it lies inside the unit box
    // at any angle. A shape left at the origin would miss it.
    EXPECT_TRUE(g.GetComponent<engine::Collider2D>()->OverlapPoint({3.2f, -1.8f}));
    // The frame after Destroy lets the removal take effect before the next body type is tried at
    // the same place.
    engine::Destroy(&g);
    Frames(1);
  }
}

TEST_F(SyncTest, ADynamicBodyWritesItsPoseBackAndKeepsZ) {
  GameObject& g = MakeBox("Falling", {1, 5}, {1, 0.2f}, RigidbodyType2D::Dynamic, 10);
  g.transform().SetPosition({1, 5, -3});
  Rb(g).SetAngularVelocity(45);
  Frames(20);
  const glm::vec3 p = g.transform().position();
  // Exact comparison is intended: the transform must hold the body's own numbers, not a recomputed
  // pose.
  EXPECT_EQ(p.x, Rb(g).position().x);
  EXPECT_EQ(p.y, Rb(g).position().y);
  EXPECT_EQ(p.z, -3.0f);
  // Twenty frames are 0.4 s, so free fall covers about 0.785 and the limit is about 4.265. The
  // extra 0.05 allows for stepwise integration.
  EXPECT_LT(p.y, 5.0f - 0.5f * 9.81f * 0.4f * 0.4f + 0.05f);
  EXPECT_NEAR(g.transform().eulerAngles().z, Rb(g).rotation(), 1e-3f);
  // Starting at 10 degrees, 45 degrees per second for 0.4 s adds 18, giving about 28.
  EXPECT_NEAR(Rb(g).rotation(), 10.0f + 45.0f * 0.4f, 1.0f);
}

TEST_F(SyncTest, TeleportingADynamicBodyKeepsItsVelocity) {
  GameObject& g = MakeBox("Thrown", {0, 0}, {0.5f, 0.5f});
  Rb(g).SetGravityScale(0);
  Rb(g).SetVelocity({2, 0});
  Frames(5);
  g.transform().SetPosition({-10, 4, 0});
  Frames(1);
  // The new position is taken over before the step, and the step then moves the body on by one
  // frame of its old velocity. A lost velocity would leave x at exactly -10.
  EXPECT_NEAR(Rb(g).position().x, -10.0f + 2.0f * kStep, 1e-4f);
  EXPECT_NEAR(Rb(g).position().y, 4.0f, 1e-4f);
  EXPECT_NEAR(Rb(g).velocity().x, 2.0f, 1e-4f);
}

TEST_F(SyncTest, ABodyUnderAMovedParentFollowsIt) {
  GameObject& root = GameObject::Create("LevelRoot");
  GameObject& screw = GameObject::Create("Screw", &root.transform());
  screw.transform().SetLocalPosition({1, 0, 0});
  screw.AddComponent<engine::Rigidbody2D>().SetBodyType(RigidbodyType2D::Static);
  screw.AddComponent<engine::CircleCollider2D>().SetRadius(0.1f);
  root.transform().SetPosition({0, 2, 0});
  root.transform().SetEulerAngles({0, 0, 90});
  Frames(1);
  // The parent's 90 degree turn takes the local offset (1, 0) to (0, 1), and its move adds (0, 2),
  // giving (0, 3).
  EXPECT_NEAR(Rb(screw).position().x, 0.0f, 1e-5f);
  EXPECT_NEAR(Rb(screw).position().y, 3.0f, 1e-5f);
}

TEST_F(SyncTest, CollidersScaleWithTheLossyScale) {
  GameObject& parent = GameObject::Create("Parent");
  parent.transform().SetLocalScale({2, 2, 1});
  GameObject& g = GameObject::Create("Child", &parent.transform());
  g.transform().SetLocalScale({1, 0.5f, 1});
  auto& box = g.AddComponent<engine::BoxCollider2D>();
  // The box keeps its default size of 1 by 1, so the bounds show the product of both scales: 2 * 1
  // by 2 * 0.5.
  EXPECT_NEAR(box.bounds().size().x, 2.0f, 1e-5f);
  EXPECT_NEAR(box.bounds().size().y, 1.0f, 1e-5f);
  // Only the parent changes, so the child's collider must notice a scale that is not its own. The
  // result is 3 * 1 by 3 * 0.5.
  parent.transform().SetLocalScale({3, 3, 1});
  Frames(1);
  EXPECT_NEAR(box.bounds().size().x, 3.0f, 1e-5f);
  EXPECT_NEAR(box.bounds().size().y, 1.5f, 1e-5f);
}

TEST_F(SyncTest, AColliderJoinsABodyAddedAfterItAndLeavesItWhenTheBodyGoes) {
  GameObject& g = GameObject::Create("Board");
  auto& box = g.AddComponent<engine::BoxCollider2D>();
  EXPECT_EQ(box.attachedRigidbody(), nullptr);
  auto& rb = g.AddComponent<engine::Rigidbody2D>();
  EXPECT_EQ(box.attachedRigidbody(), &rb);
  EXPECT_EQ(world.bodyCount(), 1) << "the collider's own static body is gone";
  Frames(10);
  EXPECT_LT(g.transform().position().y, -0.1f);
  engine::Destroy(&rb);
  Frames(1);
  EXPECT_EQ(box.attachedRigidbody(), nullptr);
  // Read after the frame that removed the body, so any later change in y would mean something
  // still moves the object.
  const float y = g.transform().position().y;
  Frames(10);
  EXPECT_EQ(g.transform().position().y, y) << "a collider without a body stays put";
  EXPECT_EQ(world.bodyCount(), 1);
}

TEST_F(SyncTest, AChildColliderIsPartOfItsParentsBody) {
  GameObject& board = MakeBox("Board", {0, 0}, {2, 0.4f});
  GameObject& hole = GameObject::Create("Hole", &board.transform());
  hole.transform().SetLocalPosition({0.8f, 0, 0});
  auto& circle = hole.AddComponent<engine::CircleCollider2D>();
  circle.SetRadius(0.1f);
  EXPECT_EQ(circle.attachedRigidbody(), &Rb(board));
  Frames(10);
  EXPECT_NEAR(circle.bounds().center().x, 0.8f, 1e-4f);
  // The board falls during these frames; the circle has no body of its own and must come down with
  // it.
  EXPECT_NEAR(circle.bounds().center().y, board.transform().position().y, 1e-4f);
  hole.transform().SetLocalPosition({-0.8f, 0, 0});
  Frames(1);
  EXPECT_NEAR(circle.bounds().center().x, -0.8f, 1e-4f) << "moving the child on its body rebuilds it";
}

TEST_F(SyncTest, MassIsTheBodysWhateverItsShape) {
  for (glm::vec2 size : {glm::vec2(0.2f, 0.2f), glm::vec2(3, 1)}) {
    GameObject& g = MakeBox("Board", {0, 0}, size);
    Rb(g).SetMass(2.5f);
    EXPECT_NEAR(Rb(g).body()->body->GetMass(), 2.5f, 1e-5f);
    // Doubling both sides makes the area four times as large. With a fixed density the mass would
    // go from 2.5 to 10, so the density has to be worked out again for the new shape.
    g.GetComponent<engine::BoxCollider2D>()->SetSize(size * 2.0f);
    EXPECT_NEAR(Rb(g).body()->body->GetMass(), 2.5f, 1e-5f) << "kept when the shape changes";
    engine::Destroy(&g);
    Frames(1);
  }
}

}  // namespace
