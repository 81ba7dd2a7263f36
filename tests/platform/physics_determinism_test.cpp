/*
 * Checks that the physics simulation is repeatable: the same scene and the same pin pulls must end
 * in the same state hash. RunStack builds a fresh engine for each run, plays 300 fixed frames and
 * returns the hash of the world.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

// A small stack of pinned boards whose pins are pulled one by one; returns the final hash.
std::uint64_t RunStack(int pinsToPull) {
  engine::Engine e;
  engine::PhysicsWorld& world = engine::PhysicsWorld::InstallStandardWorlds(e);
  // The engine owns the joints, so these pointers are good only while e lives.
  std::vector<engine::HingeJoint2D*> pins;
  for (int i = 0; i < 6; ++i) {
    auto& board = engine::GameObject::Create("Board");
    board.transform().SetPosition({0.3f * static_cast<float>(i), -1.2f * static_cast<float>(i), 0});
    board.transform().SetEulerAngles({0, 0, 10.0f * static_cast<float>(i)});
    auto& rb = board.AddComponent<engine::Rigidbody2D>();
    board.AddComponent<engine::BoxCollider2D>().SetSize({2.0f, 0.4f});
    // Two pins per board, 12 in all, each inside the board's half width of 1.0. TransformPoint
    // puts them on the tilted board.
    for (float x : {-0.8f, 0.8f}) {
      auto& screw = engine::GameObject::Create("Screw");
      screw.transform().SetPosition(board.transform().TransformPoint({x, 0, 0}));
      screw.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Static);
      auto& hinge = screw.AddComponent<engine::HingeJoint2D>();
      hinge.SetConnectedBody(&rb);
      pins.push_back(&hinge);
    }
  }
  for (int frame = 0; frame < 300; ++frame) {
    // One pin every 20 frames. Since 5 and 12 share no factor, the index visits 0, 5, 10, 3, 8, 1,
    // 6, 11 without repeating, so each pull frees a new pin.
    if (frame % 20 == 0 && frame / 20 < pinsToPull) pins[static_cast<size_t>((frame / 20) * 5 % 12)]->SetEnabled(false);
    e.Frame(0.02f);
  }
  return world.StateHash();
}

TEST(PhysicsDeterminism, TwoIdenticalRunsHashAlike) {
  const std::uint64_t first = RunStack(8);
  EXPECT_EQ(RunStack(8), first);
  // The runs differ only in the eighth pull, pin 11 at frame 140, which leaves 160 frames for the
  // change to show.
  EXPECT_NE(RunStack(7), first) << "the hash sees a different history";
}

}  // namespace
