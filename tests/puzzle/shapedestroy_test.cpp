// Boards that fall out of the play area are switched off; other objects leaving it are not.

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "puzzle/shapedestroy.h"
#include "support/EngineFixture.h"

namespace {

class ShapeDestroyTest : public EngineTest {
 protected:
  ShapeDestroyTest() {
    engine::PhysicsWorld::InstallStandardWorlds(engine);
    auto& area = engine::GameObject::Create("PlayArea");
    auto& box = area.AddComponent<engine::BoxCollider2D>();
    box.SetSize({4.0f, 4.0f});
    box.SetIsTrigger(true);
    area.AddComponent<shapedestroy>();
  }

  engine::GameObject& Falling(const std::string& name, const std::string& tag, float x) {
    auto& g = engine::GameObject::Create(name);
    g.tag = tag;
    g.transform().SetPosition({x, 0.0f, 0.0f});
    g.AddComponent<engine::Rigidbody2D>();
    g.AddComponent<engine::BoxCollider2D>().SetSize({0.5f, 0.5f});
    return g;
  }
};

TEST_F(ShapeDestroyTest, BoardLeavingThePlayAreaIsSwitchedOffOthersAreNot) {
  engine::GameObject& board = Falling("board", "Board", -1.0f);
  engine::GameObject& other = Falling("other", "Untagged", 1.0f);
  Frames(10);
  EXPECT_TRUE(board.activeSelf()) << "still inside";
  Frames(100);  // both have fallen well past the bottom edge
  EXPECT_FALSE(board.activeSelf());
  EXPECT_TRUE(other.activeSelf());
}

}  // namespace
