#pragma once
// A rope tying two screws together: touching either screw lifts both. It is a chain of
// short rods in the engine's rope world (PhysicsWorld::kRopeName), apart from the boards and
// screws of the main world: the ends are pinned where the screws stand, the rods hang
// between them with some slack and swing, and two line renderers draw it as a rope with a
// darker outline behind. Offhingjoint() lets go of every pin: the rods fall, and 3 s later
// the rope is gone. A released rope is never rebuilt (undo leaves it released).
//
// Put it on an object with no other components; it builds the chain when it starts, from
// where the two screws stand then. Rods that fell asleep cost the rope world nothing.

#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/Routine.h"

class RopePhysics : public engine::Component {
 public:
  // --- scene data ---
  engine::Ref<engine::GameObject> screw1, screw2;  // the two screws joined
  engine::Template ropeSegmentTemplate;            // drawn on each rod; may be empty (the lines draw the rope)
  engine::Color ropeMaterial = engine::Color::FromHex(0xC89B5E);
  engine::Color outlineMaterial = engine::Color::FromHex(0x6E4B2A);

  // Rods from screw1 towards screw2: ceil(distance / segmentLength) of them.
  const std::vector<engine::Ref<engine::GameObject>>& ropeSegments() const { return ropeSegments_; }
  // The other end of the rope, or null when `screw` is neither end.
  engine::GameObject* Partner(const engine::GameObject& screw) const;
  bool released() const { return released_; }
  // Lets go: every pin of every rod goes (the pieces fall), and the rope is removed 3 s
  // later. A second call does nothing.
  void Offhingjoint();

  static constexpr float kRemoveAfterSeconds = 3.0f;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  // Builds the chain between the screws' positions now.
  void Build();
  engine::GameObject& AddRod(glm::vec2 from, glm::vec2 to, float length, int index);
  void DrawLines();
  engine::Routine waitdestruy();

  float ropeWidth = 0.09f;      // the rope line; the rods are this thick
  float outlineWidth = 0.05f;   // how much wider the outline is
  float segmentLength = 0.1f;   // rod length (longer when the rope would be taut)
  float segmentMass = 0.2f;
  float segmentDrag = 1.5f;        // enough that a swing dies down within seconds and the rods sleep
  float segmentAngularDrag = 1.5f;

  engine::Ref<engine::LineRenderer> lineRenderer, outlineRenderer;
  std::vector<engine::Ref<engine::GameObject>> ropeSegments_;
  float rodLength_ = 0.0f;
  bool released_ = false;
};
