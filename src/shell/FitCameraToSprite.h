#pragma once
// Sizes the orthographic camera on this object so that a background sprite fills the
// screen, on every frame (a resized window refits), optionally zooming about a pivot that
// keeps its place on screen.

#include <glm/glm.hpp>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/SpriteRenderer.h"

class FitCameraToSprite : public engine::Component {
 public:
  // The sprite to fit; when empty at the start, the one on this object.
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  // Optional: the object whose position stays fixed on screen while the camera zooms.
  engine::Ref<engine::GameObject> Pivot;
  // Camera offset on screens wider than the narrow threshold; its y is replaced by the
  // screen's aspect at the start.
  glm::vec3 margin_{0.0f};
  // Width ÷ height at or below which the offset is not applied.
  float narrowScreenAspectThreshold = 0.4f;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Fit();

  engine::Ref<engine::Camera> camera_;
};
