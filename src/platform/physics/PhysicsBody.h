#pragma once
// The link between one Box2D body and the transform it follows. Internal to the physics
// layer: components hold a pointer to theirs while they are live; the world owns it.

#include <box2d/b2_body.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Collider2D;
class PhysicsWorld;
class Rigidbody2D;
class Transform;

struct PhysicsBody {
  PhysicsWorld* world = nullptr;
  b2Body* body = nullptr;
  Transform* transform = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // null: the static body of a lone collider
  Collider2D* lone = nullptr;        // that collider
  std::vector<Collider2D*> colliders;
  glm::mat4 syncedMatrix{1.0f};      // the transform's world matrix when body and transform last agreed
  b2Transform syncedPose;            // the body's pose then
  glm::vec2 scale{1.0f};             // lossy scale (x, y) the fixtures were built with
  int layer = 0;                     // the layer of the body's own object when last looked at
  int childColliders = 0;            // colliders on descendants, which need watching one by one
  std::uint64_t order = 0;           // creation order within the world
};

}  // namespace engine
