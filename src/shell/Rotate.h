#pragma once
// Spins its object about the vertical axis at a constant 100 degrees per second of game
// time, keeping the other two world Euler angles it started with.

#include <glm/glm.hpp>

#include "platform/Component.h"

class Rotate : public engine::Component {
 public:
  static constexpr float kDegreesPerSecond = 100.0f;

  glm::vec3 angle{0.0f};  // world Euler angles in degrees, taken from the object at the start

 protected:
  void Start() override;
  void Update() override;
};
