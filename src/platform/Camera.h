#pragma once
// An orthographic 2D camera. The view is centred on the camera's position, turned with
// its rotation about z, and fills the whole screen: orthographicSize is half its height
// in world units, the width follows the screen's aspect. World y points up; screen
// coordinates are drawable pixels from the top-left corner, y down.

#include <glm/glm.hpp>

#include "platform/Color.h"
#include "platform/Component.h"

namespace engine {

class Camera final : public Component {
 public:
  static constexpr float kDefaultOrthographicSize = 5.0f;

  // Registers with the engine's RenderSystem, when there is one, for main() and drawing.
  Camera();

  // The first live camera tagged "MainCamera", else the first live camera, else null.
  // Valid until the end of the frame.
  static Camera* main();

  // Distance from the camera to the nearest plane it shows; screen-space widgets placed
  // "at the camera" use it as their depth.
  static constexpr float kDefaultNearClipPlane = 0.3f;
  float nearClipPlane = kDefaultNearClipPlane;

  float orthographicSize() const { return orthographicSize_; }
  // Refuses a size that is not positive (with a log line).
  void SetOrthographicSize(float halfHeight);

  // The background is a vertical gradient from the top colour to the bottom one.
  Color backgroundColor = Color::FromHex(0xE8EEF7);
  Color backgroundBottomColor = Color::FromHex(0xC8D5EA);
  void SetBackground(const Color& flat) { backgroundColor = backgroundBottomColor = flat; }

  // The screen this camera draws on (the render module's, or the default phone screen).
  glm::ivec2 pixelSize() const;
  float aspect() const;
  // Screen pixels per world unit.
  float pixelsPerUnit() const;
  // World units the view covers.
  glm::vec2 viewSize() const;

  glm::vec2 WorldToScreenPoint(const glm::vec3& world) const;
  // The world point under `screen`, at depth `worldZ`.
  glm::vec3 ScreenToWorldPoint(const glm::vec2& screen, float worldZ = 0.0f) const;
  // World to screen pixels as a matrix, for drawing.
  glm::mat4 worldToScreenMatrix() const;

 private:
  float orthographicSize_ = kDefaultOrthographicSize;
};

}  // namespace engine
