/*
 * Sorts a board into a depth band for physics and keeps a shadow object matched to it. Awake
 * caches the layer numbers and the sprite, then onStart picks the band's layer and derives the
 * contact masks from it. Start builds the shadow from the same cached sprite. After that, HasMoved
 * tells a caller whether the board's transform has changed, and UpdateShadowPosition copies that
 * transform to the shadow.
 */
#include "puzzle/Shape.h"

#include <array>
#include <spdlog/spdlog.h>

#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody2D.h"
#include "puzzle/LevelData.h"

namespace {
// The shadow darkens what lies below the board without hiding it.
constexpr float kShadowAlphaScale = 0.9f;
// Below these the board counts as resting: no shadow write.
constexpr float kStillDistanceSq = 1e-10f;
// The dot of two unit quaternions is the cosine of half the angle between them, so this limit
// allows a turn of about 0.16 degrees.
constexpr float kStillRotationDot = 0.999999f;
}  // namespace

void Shape::Awake() {
  // shapedestroy compares this tag when a collider leaves the play area.
  gameObject().tag = "Board";
  board1Layer = engine::LayerMask::NameToLayer("Board_1");
  board2Layer = engine::LayerMask::NameToLayer("Board_2");
  board3Layer = engine::LayerMask::NameToLayer("Board_3");
  board4Layer = engine::LayerMask::NameToLayer("Board_4");
  board5Layer = engine::LayerMask::NameToLayer("Board_5");
  screwLayer = engine::LayerMask::NameToLayer("Screw");
  // Cached here as well as in onStart, because a board with Islayer set skips onStart and
  // CreateShadow still needs the sprite.
  spriteRenderer = GetComponent<engine::SpriteRenderer>();
  if (auto* body = GetComponent<engine::Rigidbody2D>()) {
    body->SetMass(1.0f);
    body->SetAngularDrag(0.05f);
    body->SetGravityScale(1.0f);
  }
  // Must follow the layer lookups: the masks are built from those numbers, which are -1 until
  // then.
  if (!Islayer) onStart();
}

void Shape::Start() {
  // Child 1 of an authored board is its hand-drawn shadow; the generated one replaces it.
  if (transform().childCount() > 1) transform().GetChild(1)->gameObject().SetActive(false);
  CreateShadow();
}

// The shadow is a root object of its own, so it follows the board's activity by hand:
// a board switched off on leaving the play area takes its shadow along, undo brings both back.
void Shape::OnEnable() {
  if (shadowObject) shadowObject->SetActive(true);
}

void Shape::OnDisable() {
  if (shadowObject) shadowObject->SetActive(false);
}

void Shape::onStart() {
  spriteRenderer = GetComponent<engine::SpriteRenderer>();
  SetBoardLayer();
}

void Shape::SetBoardLayer() {
  if (!spriteRenderer) {
    spdlog::warn("Shape::SetBoardLayer: board '{}' has no sprite; add a SpriteRenderer first", gameObject().name);
    return;
  }
  const std::string_view band = BoardLayerForOrder(spriteRenderer->sortingOrder);
  if (!band.empty()) {
    const int index = engine::LayerMask::NameToLayer(band);
    // An order without a band, or a band name without a layer, keeps the current layer; the masks
    // below are then derived from that one.
    if (index >= 0) gameObject().layer = index;
  }
  IgnoreOtherBoardLayers();
}

void Shape::IgnoreOtherBoardLayers() {
  const std::array<int, 5> bands{board1Layer, board2Layer, board3Layer, board4Layer, board5Layer};
  const int own = gameObject().layer;
  bool onBand = false;
  engine::LayerBits exclude = engine::LayerBit(screwLayer);
  // For a board on Board_2, the exclude mask ends up with Board_1, Board_3, Board_4, Board_5 and
  // Screw, and the include mask with Board_2 alone.
  for (int band : bands) {
    if (band == own)
      onBand = true;
    else
      exclude |= engine::LayerBit(band);
  }
  if (!onBand) return;
  const engine::LayerBits include = engine::LayerBit(own);
  if (auto* collider = GetComponent<engine::Collider2D>()) {
    collider->SetIncludeLayers(include);
    collider->SetExcludeLayers(exclude);
  }
  if (auto* body = GetComponent<engine::Rigidbody2D>()) {
    body->SetIncludeLayers(include);
    body->SetExcludeLayers(exclude);
  }
}

void Shape::CreateShadow() {
  if (shadowObject) return;
  if (!spriteRenderer) {
    spdlog::warn("Shape::CreateShadow: board '{}' has no sprite; add a SpriteRenderer first", gameObject().name);
    return;
  }
  engine::GameObject& shadow = engine::GameObject::Create("Shadow");
  auto& sprite = shadow.AddComponent<engine::SpriteRenderer>(shadowSprite ? shadowSprite : spriteRenderer->sprite());
  sprite.sortingLayerName = spriteRenderer->sortingLayerName;
  sprite.sortingOrder = spriteRenderer->sortingOrder - 1;
  // With the default shadow colour the alpha becomes 0.5 * 0.9 = 0.45.
  sprite.color = _shadowColor.WithAlpha(_shadowColor.a * kShadowAlphaScale);
  shadowObject = &shadow;
  UpdateShadowPosition();
}

void Shape::UpdateShadowPosition() {
  if (!shadowObject) return;
  const engine::Transform& board = transform();
  engine::Transform& shadow = shadowObject->transform();
  shadow.SetPosition(board.position() + shadowOffset);
  shadow.SetRotation(board.rotation());
  shadow.SetLocalScale(board.localScale());
}

bool Shape::HasMoved() {
  const engine::Transform& t = transform();
  const glm::vec3 position = t.position();
  const glm::quat rotation = t.rotation();
  const glm::vec3 scale = t.localScale();
  const glm::vec3 moved = position - lastPosition;
  const glm::vec3 grown = scale - lastScale;
  const bool still = glm::dot(moved, moved) < kStillDistanceSq && glm::dot(rotation, lastRotation) > kStillRotationDot &&
                     glm::dot(grown, grown) < kStillDistanceSq;
  if (still) return false;
  // Stored only when a change is reported, so slow drift adds up against the last reported pose
  // until it passes a limit. The initial all-zero rotation gives a dot of 0, which makes the first
  // call report a move.
  lastPosition = position;
  lastRotation = rotation;
  lastScale = scale;
  return true;
}
