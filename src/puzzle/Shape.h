#pragma once
// A board: a dynamic plate that hangs on the hinges of the screws pinning it and falls
// once the last one lets go. Its sprite's sorting order picks its physics layer, so that
// boards of one depth band rest on each other and pass through boards of other bands.
// Each board casts a generated drop shadow, a separate root object; the level's registry
// (Level_Controller) moves it after its board every frame.
//
// Lives on the board's root, next to its SpriteRenderer, collider and Rigidbody2D; its
// set-up runs when the board first becomes active, so inside a template or scene
// builder the order of AddComponent calls does not matter.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Sprite.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

class Shape : public engine::Component {
 public:
  engine::Color _shadowColor{0.0f, 0.0f, 0.0f, 0.5f};  // tints the generated shadow
  // The generated shadow; null until CreateShadow. A root object of its own, so it does
  // not swing with the board's children; it dies with the scene.
  engine::Ref<engine::GameObject> shadowObject;
  // What the shadow draws, tinted by _shadowColor; null copies the board's own sprite.
  // Set before the board first becomes active.
  engine::SpritePtr shadowSprite;
  // The level's board layers are authored by hand: the set-up keeps the layer and the
  // contact masks as they are. Set before the board first becomes active.
  bool Islayer = false;
  static constexpr glm::vec3 kDefaultShadowOffset{0.1f, -0.1f, 0.0f};
  // Where the shadow falls from the board, world units; the board manager hands its own
  // to each board of the level it creates.
  glm::vec3 shadowOffset = kDefaultShadowOffset;

  // Refreshes the cached sprite and sorts the board into its band. Called by the
  // creation-time set-up unless Islayer; callable again after the sorting order changed.
  void onStart();
  // Moves the board to the layer of its sprite's depth band and limits its contacts to
  // that band. Orders outside 0..25 keep the authored layer. Callable once the board's
  // components exist.
  void SetBoardLayer();
  // Contacts with boards of the own band only, never with screws; does nothing when the
  // board is not on a band layer.
  void IgnoreOtherBoardLayers();
  // Makes the shadow: shadowSprite (else the board's sprite) darkened, one order below
  // the board on its sorting layer. Does nothing when the board has no sprite or a shadow already.
  void CreateShadow();
  // Places the shadow at the board's world position plus shadowOffset (world space, so
  // it falls the same way however the board turns) and
  // copies rotation and scale. Does nothing without a shadow.
  void UpdateShadowPosition();
  // Whether the board's transform changed since the last call that answered true; the
  // first call always does.
  bool HasMoved();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::SpriteRenderer* spriteRenderer = nullptr;
  int board1Layer = -1;
  int board2Layer = -1;
  int board3Layer = -1;
  int board4Layer = -1;
  int board5Layer = -1;
  int screwLayer = -1;
  glm::vec3 lastPosition{0.0f};
  glm::quat lastRotation{0.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 lastScale{0.0f};
};
