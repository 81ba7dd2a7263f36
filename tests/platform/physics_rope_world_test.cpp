/*
 * Checks that the rope world and the main world simulate side by side without touching each other.
 * A helper builds small round segments whose bodies are created in the rope world, while the
 * fixture's boxes go to the main one. The tests advance both with the same frames and compare
 * overlap queries, body counts and hinge behaviour.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "physics_fixture.h"

using engine::GameObject;
using engine::PhysicsWorld;

namespace {

class RopeWorldTest : public PhysicsTest {
 protected:
  RopeWorldTest() : rope(*PhysicsWorld::Find(PhysicsWorld::kRopeName)) {}

  GameObject& Segment(glm::vec2 at) {
    auto& g = GameObject::Create("Segment");
    g.layer = rope.layers().NameToLayer("Rope");
    g.transform().SetPosition({at, 0});
    // The body gets its world here. The collider added next joins that body, which is how it ends
    // up in the rope world too.
    g.AddComponent<engine::Rigidbody2D>(&rope);
    g.AddComponent<engine::CircleCollider2D>().SetRadius(0.025f);
    return g;
  }
  PhysicsWorld& rope;
};

TEST_F(RopeWorldTest, TheRopeWorldIsSeparate) {
  EXPECT_EQ(PhysicsWorld::Main(), &world);
  EXPECT_EQ(world.name(), PhysicsWorld::kMainName);
  EXPECT_NE(&rope, &world);

  GameObject& board = MakeStaticBox("Board", {0, 0}, {4, 0.4f});
  GameObject& seg = Segment({0, 1});
  EXPECT_EQ(seg.GetComponent<engine::Collider2D>()->world(), &rope);
  EXPECT_EQ(world.OverlapPoint({0, 1}), nullptr);
  EXPECT_EQ(&rope.OverlapPoint({0, 1})->gameObject(), &seg);
  Frames(50);
  // The board spans y = -0.2 to 0.2, so a segment below -1 has passed right through it.
  EXPECT_LT(seg.transform().position().y, -1.0f) << "falls through the board of the other world";
  EXPECT_EQ(board.transform().position().y, 0.0f);
  EXPECT_EQ(rope.bodyCount(), 1);
  EXPECT_EQ(world.bodyCount(), 1);
}

TEST_F(RopeWorldTest, AChainHangsFromTwoWorldPoints) {
  std::vector<GameObject*> chain;
  for (int i = 0; i < 6; ++i) chain.push_back(&Segment({0.1f * static_cast<float>(i), 0}));
  // A hinge without a connected body pins its segment to a fixed point of the world; the hinges in
  // the loop tie each later segment to the one before.
  chain.front()->AddComponent<engine::HingeJoint2D>();
  for (int i = 1; i < 6; ++i) {
    auto& h = chain[static_cast<size_t>(i)]->AddComponent<engine::HingeJoint2D>();
    h.SetConnectedBody(&Rb(*chain[static_cast<size_t>(i) - 1]));
  }
  auto& end = chain.back()->AddComponent<engine::HingeJoint2D>();
  // The pin lies 0.02 right of the last segment's centre, at x = 0.52. The centre can swing about
  // it, so its tolerance below is 0.03 instead of 0.01.
  end.SetAnchor({0.02f, 0});
  Frames(100);
  for (GameObject* g : chain) EXPECT_TRUE(g->GetComponent<engine::HingeJoint2D>()->isConnected());
  EXPECT_NEAR(chain.front()->transform().position().x, 0.0f, 0.01f);
  EXPECT_NEAR(chain.back()->transform().position().x, 0.5f, 0.03f);
  EXPECT_LT(chain[3]->transform().position().y, 0.0f) << "it sags";
}

TEST_F(RopeWorldTest, AHingeAcrossWorldsIsRefused) {
  GameObject& board = MakeBox("Board", {0, 0}, {1, 0.2f});
  GameObject& seg = Segment({0.5f, 0});
  // Capturing starts before the bodies are connected, so the message is caught whether the call or
  // the frame logs it.
  LogCapture captured;
  auto& h = seg.AddComponent<engine::HingeJoint2D>();
  h.SetConnectedBody(&Rb(board));
  Frames(1);
  EXPECT_FALSE(h.isConnected());
  EXPECT_NE(captured.text().find("different physics worlds"), std::string::npos);
}

}  // namespace
