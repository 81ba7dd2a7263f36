#include "puzzle/Shape.h"

#include <array>
#include <spdlog/spdlog.h>

#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody2D.h"
#include "puzzle/LevelData.h"

namespace {
constexpr std::array<std::string_view, 5> kBandLayers{"Board_1", "Board_2", "Board_3", "Board_4", "Board_5"};
}

void Shape::Awake() {
  gameObject().tag = "Board";
  if (auto* body = GetComponent<engine::Rigidbody2D>()) {
    body->SetMass(1.0f);
    body->SetAngularDrag(0.05f);
    body->SetGravityScale(1.0f);
  }
  SetBoardLayer();
}

void Shape::SetBoardLayer() {
  auto* sprite = GetComponent<engine::SpriteRenderer>();
  if (!sprite) {
    spdlog::warn("Shape::SetBoardLayer: board '{}' has no sprite; add a SpriteRenderer first", gameObject().name);
    return;
  }
  const std::string_view band = BoardLayerForOrder(sprite->sortingOrder);
  if (!band.empty()) {
    const int layer = engine::LayerMask::NameToLayer(band);
    if (layer >= 0) gameObject().layer = layer;
  }
  IgnoreOtherBoardLayers();
}

void Shape::IgnoreOtherBoardLayers() {
  const int own = gameObject().layer;
  bool onBand = false;
  engine::LayerBits exclude = engine::LayerBit(engine::LayerMask::NameToLayer("Screw"));
  for (std::string_view name : kBandLayers) {
    const int layer = engine::LayerMask::NameToLayer(name);
    if (layer == own)
      onBand = true;
    else
      exclude |= engine::LayerBit(layer);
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
