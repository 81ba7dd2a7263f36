#pragma once
// A 2D physics world over Box2D, run as an engine module. The engine's fixed step calls
// OnFixedStep after the FixedUpdate hooks: transforms that code moved are pushed into
// their bodies, the world steps with the engine's fixed time step, moving bodies write
// their poses back to their transforms, then trigger enter/exit events collected during
// the step are delivered (TriggerListener.h).
//
// Contacts between two colliders are filtered by layer. Each collider's include and
// exclude layers are its own together with its rigid body's. A pair never makes contact
// when either excludes the other's layer; otherwise it does when either includes the
// other's layer, or else when the world's layer matrix lets their two layers meet.
//
// A world at rest costs next to nothing: the transform walk runs only when some transform
// or layer changed since the last step (Engine::sceneEdits) or the world was edited, and
// Box2D is not stepped at all while no body is awake and nothing was edited.
//
// The world notes where shapes changed: wherever a body's shapes appear, move (stepped
// while awake, or pushed from a moved transform), go, or change layer or kind, the area
// they covered before and after. What is worked out from the shapes near a point (whether
// a board covers a screw) need only be looked at again where an area meets it.
//
// The game uses the main world (Main()); the rope uses a second, separate world whose
// bodies never meet those of the main one. Both live as long as the engine's modules.
// Everything here is for the main thread, outside the physics step.

#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsLayers.h"

namespace engine {

class Collider2D;
class HingeJoint2D;
class Rigidbody2D;

struct PhysicsSettings {
  glm::vec2 gravity{0.0f, -9.81f};
  int velocityIterations = 8;
  int positionIterations = 3;
  bool queriesHitTriggers = true;  // whether overlaps and ray casts report trigger colliders
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;  // null: nothing was hit
  glm::vec2 point{0.0f};
  glm::vec2 normal{0.0f};
  float distance = 0.0f;
  float fraction = 0.0f;           // of the cast length
  explicit operator bool() const { return collider != nullptr; }
};

// Milliseconds spent in the last step, by stage.
struct PhysicsStepProfile {
  double pushTransforms = 0, solve = 0, pullTransforms = 0, triggers = 0, total = 0;
};

class PhysicsWorld final : public EngineModule,
                           private b2ContactFilter,
                           private b2ContactListener,
                           private b2DestructionListener {
 public:
  static constexpr std::string_view kMainName = "Main";
  static constexpr std::string_view kRopeName = "Rope";

  explicit PhysicsWorld(std::string name, const PhysicsSettings& settings = {});
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Adds the main world and the rope world to `engine` when it has no physics world yet;
  // returns the main world. Call at start-up, outside a frame's module hooks.
  static PhysicsWorld& InstallStandardWorlds(Engine& engine);
  // The current engine's first physics world, or null when it has none.
  static PhysicsWorld* Main();
  // The current engine's world named `name`, or null.
  static PhysicsWorld* Find(std::string_view name);

  const std::string& name() const { return name_; }
  const PhysicsSettings& settings() const { return settings_; }
  // Takes effect at the next step; fewer than one iteration of either kind is refused with a log line.
  void SetSettings(const PhysicsSettings& settings);

  // The layer names and the collision matrix. After changing the matrix through
  // IgnoreLayerCollision below, existing contacts are reconsidered.
  PhysicsLayers& layers() { return layers_; }
  const PhysicsLayers& layers() const { return layers_; }
  void IgnoreLayerCollision(int a, int b, bool ignore = true);

  // --- queries (the physics state as of the last step or SyncTransforms) ---
  // Every collider on `layerMask` whose shape overlaps the circle (touching counts),
  // ordered by creation. The polygon skin Box2D keeps for contacts is not counted.
  std::vector<Collider2D*> OverlapCircleAll(glm::vec2 center, float radius, LayerBits layerMask = kAllLayers) const;
  // The same into `results` (cleared first), without allocating once it has grown; returns the count.
  int OverlapCircle(glm::vec2 center, float radius, std::vector<Collider2D*>& results,
                    LayerBits layerMask = kAllLayers) const;
  // Every collider whose shape contains `point`, nearest the camera first (smaller world
  // z), then by creation. Edges contain no point.
  std::vector<Collider2D*> OverlapPointAll(glm::vec2 point, LayerBits layerMask = kAllLayers) const;
  Collider2D* OverlapPoint(glm::vec2 point, LayerBits layerMask = kAllLayers) const;
  // The first collider along the ray. A collider containing `origin` is hit at distance 0
  // (the first as OverlapPoint orders them), so a ray of zero length or zero direction
  // reports the collider under a point.
  RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction,
                       float distance = std::numeric_limits<float>::infinity(),
                       LayerBits layerMask = kAllLayers) const;

  // Pushes transforms that code moved into their bodies now instead of at the next step.
  void SyncTransforms();
  // One step of `dt` seconds, as the engine's fixed step runs it.
  void Step(float dt);
  void OnFixedStep(float dt) override { Step(dt); }
  void OnFrameStart() override;

  // --- where shapes changed (see the top) ---
  // How many areas were noted so far.
  std::uint64_t shapeChanges() const { return droppedChanges_ + changedAreas_.size(); }
  // Calls `visit(const b2AABB&)` with every area noted since `seen`, an earlier
  // shapeChanges(). Areas are kept through the frame after the one they were noted in;
  // false, visiting nothing, when some of those asked for are gone already.
  template <class F> bool ForEachShapeChangeSince(std::uint64_t seen, F&& visit) const {
    if (seen < droppedChanges_) return false;
    for (std::size_t i = seen - droppedChanges_; i < changedAreas_.size(); ++i) visit(changedAreas_[i]);
    return true;
  }
  // Every collider on `layerMask` whose bounds as Box2D keeps them (a little larger than
  // the shape) meet `area`, into `results` (cleared first), in no set order.
  void OverlapBounds(const b2AABB& area, std::vector<Collider2D*>& results, LayerBits layerMask = kAllLayers) const;

  // A hash of every body's pose and velocity, in creation order: equal runs give equal hashes.
  std::uint64_t StateHash() const;
  const PhysicsStepProfile& lastStep() const { return lastStep_; }
  std::uint64_t stepCount() const { return steps_; }
  int bodyCount() const { return static_cast<int>(bodies_.size()); }
  b2World& box2d() { return world_; }

  // --- used by the physics components ---
  // Creates a body where `transform` is (static for a lone collider). The world owns it
  // until RemoveBody, which also destroys its remaining fixtures and joints.
  PhysicsBody& AddBody(Transform& transform, Rigidbody2D* rigidbody, Collider2D* lone, b2BodyType type);
  void RemoveBody(PhysicsBody& body);
  // Pushes one body's transform if it moved.
  void SyncBody(PhysicsBody& body);
  // A static body at the origin that world-anchored joints hold on to.
  b2Body& ground() { return *ground_; }
  // A dynamic body that hinges hold to static bodies (or the world) at two or more
  // distinct points cannot move, so it sleeps at once instead of settling for half a
  // second; anything that touches or unpins it wakes it as usual. Called when hinges change.
  static void SleepIfPinned(b2Body& body);
  // Tells the world that a body, fixture, filter or joint changed, so the next step runs
  // Box2D even if every body sleeps (new fixtures and moved proxies meet there).
  void NoteEdit() { ++edits_; }
  // The same, for a body added, removed or of a new type.
  void NoteBodiesChanged() {
    ++edits_;
    moversStale_ = true;
  }
  // Notes the area of `body`'s shapes at `pose`, or where the body is.
  void NoteShapes(const b2Body& body, const b2Transform& pose);
  void NoteShapes(const b2Body& body) { NoteShapes(body, body.GetTransform()); }
  void AddJoint(HingeJoint2D& joint);
  void RemoveJoint(HingeJoint2D& joint);
  std::uint64_t NextColliderOrder() { return ++colliderOrder_; }
  // Reports the exit of every trigger pair of `collider` that is still reported as
  // touching (its fixtures are gone), and forgets those pairs.
  void FlushTriggerPairs(Collider2D& collider);

 private:
  struct TriggerPair {
    Collider2D* a;
    Collider2D* b;
    Ref<Collider2D> refA, refB;
    int contacts = 0;
    bool reported = false;
  };
  struct TriggerEvent {
    Ref<Collider2D> a, b;
    bool enter;
  };

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture*) override {}

  void PushTransforms();
  void PullTransforms();
  bool AnyAwake();
  const std::vector<PhysicsBody*>& Movers();
  void DispatchTriggers();
  TriggerPair* FindPair(const Collider2D* a, const Collider2D* b);
  static void Deliver(const std::vector<TriggerEvent>& events);

  std::string name_;
  PhysicsSettings settings_;
  PhysicsLayers layers_;
  b2World world_;
  b2Body* ground_ = nullptr;
  std::vector<std::unique_ptr<PhysicsBody>> bodies_;  // creation order
  std::vector<PhysicsBody*> movers_;                  // the bodies that are not static, creation order
  bool moversStale_ = false;
  std::vector<HingeJoint2D*> joints_;                 // live hinges, in order of OnEnable
  std::vector<TriggerPair> pairs_;
  std::uint64_t bodyOrder_ = 0;
  std::uint64_t colliderOrder_ = 0;
  std::uint64_t steps_ = 0;
  std::uint64_t edits_ = 0;
  std::uint64_t steppedEdits_ = ~0ull;  // edits_ when Box2D last stepped
  std::uint64_t pushedEdits_ = ~0ull;   // edits_ and the engine's sceneEdits when transforms were last pushed
  std::uint64_t pushedSceneEdits_ = ~0ull;
  PhysicsStepProfile lastStep_;
  std::vector<b2AABB> changedAreas_;   // the areas kept, oldest first
  std::uint64_t droppedChanges_ = 0;  // areas dropped before the first kept
  std::uint64_t lastFrameChanges_ = 0;  // shapeChanges() when the last frame started
};

}  // namespace engine
