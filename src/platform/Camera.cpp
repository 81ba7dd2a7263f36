/*
 * Converts between world positions and screen pixels, asking the RenderSystem for the screen size
 * on each call instead of caching it. The pixel height and orthographicSize_ give pixelsPerUnit,
 * which both conversion directions use. ScreenToWorldPoint undoes worldToScreenMatrix by hand, so
 * a change of axis, origin or scale in one must be mirrored in the other.
 */
#include "platform/Camera.h"

#include <spdlog/spdlog.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Engine.h"
#include "platform/RenderSystem.h"

namespace engine {

Camera::Camera() {
  if (RenderSystem* render = RenderSystem::Find()) render->Register(*this);
}

Camera* Camera::main() {
  RenderSystem* render = RenderSystem::Find();
  return render ? render->mainCamera() : nullptr;
}

void Camera::SetOrthographicSize(float halfHeight) {
  // The negated test also refuses NaN. A zero stored here would make pixelsPerUnit divide by zero.
  if (!(halfHeight > 0.0f)) {
    spdlog::warn("Camera::SetOrthographicSize: {} refused; pass a positive half height in world units", halfHeight);
    return;
  }
  orthographicSize_ = halfHeight;
}

glm::ivec2 Camera::pixelSize() const {
  RenderSystem* render = RenderSystem::Find();
  return render ? render->screen().pixels : ScreenMetrics{}.pixels;
}

float Camera::aspect() const {
  const glm::vec2 px = pixelSize();
  return px.y > 0 ? px.x / px.y : 1.0f;
}

float Camera::pixelsPerUnit() const { return static_cast<float>(pixelSize().y) / (2.0f * orthographicSize_); }

glm::vec2 Camera::viewSize() const { return {2.0f * orthographicSize_ * aspect(), 2.0f * orthographicSize_}; }

glm::mat4 Camera::worldToScreenMatrix() const {
  const glm::vec2 half = glm::vec2(pixelSize()) * 0.5f;
  const float ppu = pixelsPerUnit();
  const Transform& t = transform();
  // These steps act on a point in reverse order: subtract the camera position, undo its rotation,
  // scale with y flipped, move to the screen centre. At 1000 x 2000 pixels and half height 5, ppu
  // is 200, so a point 1 right of and 1 above an unrotated camera lands at (700, 800).
  glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(half, 0.0f));
  m = glm::scale(m, glm::vec3(ppu, -ppu, 1.0f));
  m = m * glm::mat4_cast(glm::inverse(t.rotation()));
  return glm::translate(m, -t.position());
}

glm::vec2 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return glm::vec2(worldToScreenMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec2& screen, float worldZ) const {
  const glm::vec2 half = glm::vec2(pixelSize()) * 0.5f;
  const float ppu = pixelsPerUnit();
  const glm::vec3 view((screen.x - half.x) / ppu, (half.y - screen.y) / ppu, 0.0f);
  glm::vec3 world = transform().position() + transform().rotation() * view;
  world.z = worldZ;
  return world;
}

}  // namespace engine
