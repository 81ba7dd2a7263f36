#include "shell/FitCameraToSprite.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace {
// Orthographic size per world unit of the sprite's limiting side, as the backgrounds are
// drawn for it.
constexpr float kSizeDivisor = 4.2f;
}  // namespace

void FitCameraToSprite::Start() {
  camera_ = GetComponent<engine::Camera>();
  if (!camera_) {
    spdlog::warn("FitCameraToSprite: '{}' has no Camera; put the component on the camera's object",
                 gameObject().name);
    return;
  }
  if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
  if (!spriteRenderer)
    spdlog::warn("FitCameraToSprite: '{}' has no spriteRenderer; set one in the scene or add one to the object",
                 gameObject().name);
  const float a = camera_->aspect();
  margin_.y = a;
  if (a > narrowScreenAspectThreshold) transform().Translate(margin_);
  Fit();
}

void FitCameraToSprite::Update() { Fit(); }

void FitCameraToSprite::Fit() {
  if (!camera_ || !spriteRenderer || !spriteRenderer->sprite()) return;
  const glm::vec2 sprite = spriteRenderer->sprite()->size();
  // The aspect of this frame's screen, so a resized window refits.
  const float size = std::max(sprite.y, sprite.x / camera_->aspect()) / kSizeDivisor;
  if (!(size > 0.0f)) return;
  if (engine::GameObject* pivot = Pivot.get()) {
    const glm::vec3 fixed = pivot->transform().position();
    const float k = size / camera_->orthographicSize();
    transform().SetPosition(fixed + k * (transform().position() - fixed));
  }
  camera_->SetOrthographicSize(size);
}
