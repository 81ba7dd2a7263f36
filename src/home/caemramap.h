#pragma once
// A map sprite scaled to fit wholly inside the camera's view and dragged within a
// rectangle set in the scene: the drag follows the pointer from where it was pressed, so
// the map never jumps at the press.

#include <glm/glm.hpp>

#include "platform/Engine.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

class caemramap : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> mapSprite;  // scene data
  engine::Ref<engine::Camera> mainCamera;         // scene data
  float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;  // scene data: where the local position may go

  void AdjustMapScaleToFitScreen();
  void HandleMapDragging();
  float scale() const { return scaleFactor; }

 protected:
  void Start() override;
  void Update() override;

 private:
  float scaleFactor = 1.0f;
  glm::vec3 initialPosition{0.0f};
  glm::vec3 initialMousePosition{0.0f};
  bool isDragging = false;
  bool ready_ = false;
};
