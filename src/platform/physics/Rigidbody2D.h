#pragma once
// A 2D rigid body. While live it owns one Box2D body in its world, placed where its
// transform is; the colliders on its object and children (down to the next body) are
// its fixtures. Dynamic bodies write their pose back to the transform after each step
// (x, y and the turn about z; z stays); moving the transform of any body by code
// teleports the body at the next step. Values set while it is not live are kept and
// applied when it becomes live.

#include <cstdint>
#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/physics/PhysicsLayers.h"

namespace engine {

class PhysicsWorld;
struct PhysicsBody;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D final : public Component {
 public:
  // `world` null: the engine's main world (PhysicsWorld::Main()) when it becomes live.
  // The world must outlive the component (the engine's modules do).
  explicit Rigidbody2D(PhysicsWorld* world = nullptr) : requestedWorld_(world) {}

  RigidbodyType2D bodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }

  // Mass of a dynamic body in kilograms, spread over its colliders by area (default 1).
  // A mass that is not positive is refused with a log line.
  float mass() const { return mass_; }
  void SetMass(float mass);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  // Linear and angular damping.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);

  // World units per second, and degrees per second counter-clockwise.
  glm::vec2 velocity() const;
  void SetVelocity(glm::vec2 v);
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  // An unsimulated body keeps its place and takes part in no contact or query.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool on);

  // Extra contact layers for every collider attached to this body (see Collider2D).
  LayerBits includeLayers() const { return include_; }
  void SetIncludeLayers(LayerBits layers);
  LayerBits excludeLayers() const { return exclude_; }
  void SetExcludeLayers(LayerBits layers);

  // The body's pose as the physics holds it (world units, degrees); the transform's while not live.
  glm::vec2 position() const;
  float rotation() const;
  bool IsAwake() const;
  void WakeUp();

  // The world it lives in (or will live in), null when the engine has none.
  PhysicsWorld* world() const;

  // --- used by the physics layer ---
  PhysicsBody* body() const { return body_; }
  // Spreads `mass()` over the current fixtures (Box2D would give each its area's worth).
  void ApplyMass();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Adopt(GameObject& g);
  void RefreshColliderFilters();

  PhysicsWorld* requestedWorld_;
  PhysicsBody* body_ = nullptr;
  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  float mass_ = 1.0f;
  float gravityScale_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  glm::vec2 velocity_{0.0f};
  float angularVelocity_ = 0.0f;
  bool simulated_ = true;
  LayerBits include_ = 0;
  LayerBits exclude_ = 0;
};

}  // namespace engine
