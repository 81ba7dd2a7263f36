#pragma once
// An engine with the standard physics worlds and small builders for bodies, screws and
// trigger listeners. One frame of EngineTest::kStep is exactly one physics step.

#include <string>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TriggerListener.h"
#include "support/EngineFixture.h"

class PhysicsTest : public EngineTest {
 protected:
  PhysicsTest() : world(engine::PhysicsWorld::InstallStandardWorlds(engine)) {}

  // A body with a box collider, `degrees` turned about z.
  engine::GameObject& MakeBox(const std::string& name, glm::vec2 at, glm::vec2 size,
                              engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic, float degrees = 0) {
    auto& g = engine::GameObject::Create(name);
    g.transform().SetPosition({at, 0});
    g.transform().SetEulerAngles({0, 0, degrees});
    g.AddComponent<engine::Rigidbody2D>().SetBodyType(type);
    g.AddComponent<engine::BoxCollider2D>().SetSize(size);
    return g;
  }

  // A box collider with no rigid body (a static body of its own).
  engine::GameObject& MakeStaticBox(const std::string& name, glm::vec2 at, glm::vec2 size) {
    auto& g = engine::GameObject::Create(name);
    g.transform().SetPosition({at, 0});
    g.AddComponent<engine::BoxCollider2D>().SetSize(size);
    return g;
  }

  // A static screw at `at` whose hinge pins `board` there.
  engine::HingeJoint2D& MakeScrew(const std::string& name, glm::vec2 at, engine::Rigidbody2D* board) {
    auto& g = engine::GameObject::Create(name);
    g.layer = world.layers().NameToLayer("Screw");
    g.transform().SetPosition({at, 0});
    g.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Static);
    g.AddComponent<engine::CircleCollider2D>().SetRadius(0.1f);
    auto& hinge = g.AddComponent<engine::HingeJoint2D>();
    hinge.SetConnectedBody(board);
    return hinge;
  }

  static engine::Rigidbody2D& Rb(engine::GameObject& g) { return *g.GetComponent<engine::Rigidbody2D>(); }

  engine::PhysicsWorld& world;
};

// Records trigger callbacks as "enter:<other>" and "exit:<other>".
class TriggerLog : public engine::Component, public engine::TriggerListener {
 public:
  explicit TriggerLog(std::vector<std::string>& out) : out_(out) {}
  void OnTriggerEnter2D(engine::Collider2D& other) override { out_.push_back("enter:" + other.gameObject().name); }
  void OnTriggerExit2D(engine::Collider2D& other) override { out_.push_back("exit:" + other.gameObject().name); }

 private:
  std::vector<std::string>& out_;
};
