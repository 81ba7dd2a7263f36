/*
 * Fits a map sprite inside the camera's view at start, then lets the pointer drag it within a set
 * rectangle. Start raises ready_ only when both references are set, and Update does nothing until
 * then. The position at the end of a drag becomes the base of the next.
 */
#include "home/caemramap.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/Camera.h"
#include "platform/SpriteRenderer.h"
#include "platform/input/Input.h"

void caemramap::Start() {
  if (!mapSprite) {
    spdlog::error("SpriteRenderer for the map is not assigned.");
    return;
  }
  if (!mainCamera) {
    spdlog::error("Main Camera is not assigned.");
    return;
  }
  initialPosition = transform().position();
  AdjustMapScaleToFitScreen();
  ready_ = true;
}

void caemramap::AdjustMapScaleToFitScreen() {
  const glm::vec2 half = mapSprite->size() * glm::vec2(mapSprite->transform().lossyScale()) * 0.5f;
  if (half.x <= 0.0f || half.y <= 0.0f) {
    spdlog::error("caemramap: the map sprite of '{}' has no size", gameObject().name);
    return;
  }
  const float o = mainCamera->orthographicSize();
  const float a = mainCamera->aspect();
  // The smaller ratio wins so that both sides fit: a 20 x 10 map in a 5 x 10 view gives min(0.25,
  // 1) = 0.25.
  scaleFactor = std::min((2.0f * o * a) / (2.0f * half.x), (2.0f * o) / (2.0f * half.y));
  transform().SetLocalScale({scaleFactor, scaleFactor, 1.0f});
}

void caemramap::Update() {
  if (ready_) HandleMapDragging();
}

void caemramap::HandleMapDragging() {
  const engine::Input* input = engine::Input::Find();
  if (!input) return;
  const glm::vec3 pointer = mainCamera->ScreenToWorldPoint(input->pointerPosition(), initialPosition.z);
  if (input->pointerDown()) {
    initialMousePosition = pointer;
    isDragging = true;
  }
  if (input->pointerHeld() && isDragging) {
    // Measured from the press and not from the last frame, so after overshooting an edge the
    // pointer must come back by the excess before the map moves.
    const glm::vec3 moved = initialPosition + (pointer - initialMousePosition);
    transform().SetLocalPosition(
        {std::clamp(moved.x, minX, maxX), std::clamp(moved.y, minY, maxY), initialPosition.z});
  }
  if (input->pointerUp()) {
    isDragging = false;
    initialPosition = transform().localPosition();
  }
}
