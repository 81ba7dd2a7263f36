#pragma once
// Conversions between glm and Box2D values. Internal to the physics layer.

#include <box2d/b2_math.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

inline b2Vec2 ToB2(glm::vec2 v) { return {v.x, v.y}; }
inline glm::vec2 ToGlm(const b2Vec2& v) { return {v.x, v.y}; }

// The turn about z of `q` (radians): where it sends the x axis, seen from the front.
inline float ZAngle(const glm::quat& q) {
  const glm::vec3 x = q * glm::vec3(1, 0, 0);
  return std::atan2(x.y, x.x);
}

inline glm::quat ZRotation(float radians) {
  return {std::cos(radians * 0.5f), 0.0f, 0.0f, std::sin(radians * 0.5f)};
}

}  // namespace engine
