#pragma once
// The shaped motions behind the transform shortcuts: shortest-way rotation, punch and
// jump. Each gives exactly its promised value at the end (see the class comments).

#include <glm/glm.hpp>

#include "platform/tween/Motion.h"

namespace engine {

// Euler angles (degrees) interpolated per axis, each axis taking the short way round
// (at most 180 degrees). The end value written is the requested end itself.
class ShortestRotationMotion final : public LinearMotion<glm::vec3> {
 public:
  using LinearMotion::LinearMotion;
  void Begin(const glm::vec3& start, bool relative) override;
  glm::vec3 At(const TweenProgress& p) const override;

 private:
  glm::vec3 requestedEnd_{0.0f};
};

// A decaying oscillation around the start value: out along `punch`, back past the start
// by `elasticity` of the way (0: never past the start, 1: as far as the punch), with
// `vibrato` swings per second of the tween's duration, and exactly the start value at
// the end.
class PunchMotion final : public Motion<glm::vec3> {
 public:
  PunchMotion(const glm::vec3& punch, float duration, int vibrato, float elasticity);
  void Begin(const glm::vec3& start, bool relative) override;
  glm::vec3 At(const TweenProgress& p) const override;

 private:
  glm::vec3 punch_;
  float swings_;
  float elasticity_;
  glm::vec3 start_{0.0f};
};

// Eased travel from the start to `end`, with `jumps` arcs of height `power` added on y.
// The arcs keep linear time, so they are evenly spaced whatever the easing; the end
// value is exactly `end`.
class JumpMotion final : public Motion<glm::vec3> {
 public:
  JumpMotion(const glm::vec3& end, float power, int jumps);
  void Begin(const glm::vec3& start, bool relative) override;
  glm::vec3 At(const TweenProgress& p) const override;

 private:
  glm::vec3 end_;
  float power_;
  int jumps_;
  glm::vec3 start_{0.0f};
};

}  // namespace engine
