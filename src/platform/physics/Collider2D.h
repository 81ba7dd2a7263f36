#pragma once
// Base of the 2D colliders. A live collider is a set of Box2D fixtures on the body of the
// nearest live Rigidbody2D on its object or an ancestor; without one it gets a static body
// of its own. Its geometry is given in the object's local space and follows the
// transform's lossy scale. Contacts are filtered by layer (see PhysicsWorld.h).

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/Component.h"
#include "platform/physics/PhysicsLayers.h"

class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;
class ShapeSink;
struct Affine2;
struct PhysicsBody;

// An axis-aligned box in world units.
struct Bounds2D {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 center() const { return (min + max) * 0.5f; }
  glm::vec2 size() const { return max - min; }
  glm::vec2 extents() const { return (max - min) * 0.5f; }
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
};

class Collider2D : public Component {
 public:
  // A trigger reports enter and exit (TriggerListener.h) instead of pushing bodies apart.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // Moves the shape within the object's local space (scaled with it).
  glm::vec2 offset() const { return offset_; }
  void SetOffset(glm::vec2 offset);

  // Extra layers this collider makes contact with beyond the collision matrix, and layers
  // it never makes contact with. Combined with the rigid body's own; see PhysicsWorld.h.
  LayerBits includeLayers() const { return include_; }
  void SetIncludeLayers(LayerBits layers);
  LayerBits excludeLayers() const { return exclude_; }
  void SetExcludeLayers(LayerBits layers);

  // The body this collider is attached to, or null for a collider of its own static body
  // (and while it is not live).
  Rigidbody2D* attachedRigidbody() const;
  // The world holding it while live, else null.
  PhysicsWorld* world() const;
  // World-space box around the shape as the physics last placed it (at the last step or
  // SyncTransforms); empty at the origin while the collider is not live.
  Bounds2D bounds() const;
  // Whether the world point lies in the shape (edges contain no point).
  bool OverlapPoint(glm::vec2 point) const;

  // --- used by the physics layer ---
  // Creates the fixtures on the nearest live body (or a static body of its own).
  void Attach();
  // Removes the fixtures and leaves the body.
  void Detach();
  // Forgets fixtures that died with their body.
  void ForgetBody();
  // Rebuilds the fixtures where they are (a shape, scale or offset change).
  void RebuildFixtures();
  // Picks up a changed layer or mask and lets Box2D reconsider its contacts.
  void RefreshFilter();
  // Whether the object moved relative to the body it is attached to (for a child collider).
  bool MovedOnBody() const;
  // Whether its object's layer changed since the filter was worked out.
  bool filterStale() const;
  PhysicsBody* body() const { return body_; }
  const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
  // Whether the layers and masks of `a` and `b` let them make contact.
  static bool MayTouch(const Collider2D& a, const Collider2D& b);
  std::uint64_t order() const { return order_; }
  static Collider2D* FromFixture(const b2Fixture& f);

 protected:
  void OnEnable() override;
  void OnDisable() override;

  // Describes the shape in the body's frame; `toBody` maps the object's local space there.
  // Shape setters call RebuildFixtures() afterwards.
  virtual void BuildShapes(const Affine2& toBody, ShapeSink& sink) const = 0;

 private:
  void CreateFixtures();
  void DestroyFixtures();
  glm::mat4 MatrixOnBody() const;
  void ComputeFilter();

  bool isTrigger_ = false;
  glm::vec2 offset_{0.0f};
  LayerBits include_ = 0;
  LayerBits exclude_ = 0;

  PhysicsBody* body_ = nullptr;
  PhysicsWorld* pairWorld_ = nullptr;  // where its trigger contacts were last reported
  std::vector<b2Fixture*> fixtures_;
  glm::mat4 onBody_{1.0f};             // object space to the body object's space, when on a child
  // The filter as of the last refresh: own layer, the matrix row, and own plus body masks.
  int layer_ = 0;
  LayerBits layerBit_ = 1;
  LayerBits matrixRow_ = kAllLayers;
  LayerBits contactInclude_ = 0;
  LayerBits contactExclude_ = 0;
  std::uint64_t order_ = 0;
};

}  // namespace engine
