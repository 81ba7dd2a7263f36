#include "platform/tween/Motions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

float ShortWay(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

}  // namespace

void ShortestRotationMotion::Begin(const glm::vec3& start, bool relative) {
  LinearMotion::Begin(start, relative);
  requestedEnd_ = end_;
  const glm::vec3 change = end_ - start;
  end_ = start + glm::vec3(ShortWay(change.x), ShortWay(change.y), ShortWay(change.z));
}

glm::vec3 ShortestRotationMotion::At(const TweenProgress& p) const {
  if (p.cycle == 0 && p.eased == 1.0f) return requestedEnd_;
  return LinearMotion::At(p);
}

PunchMotion::PunchMotion(const glm::vec3& punch, float duration, int vibrato, float elasticity)
    : punch_(punch),
      // One swing is one lobe of the sine: out along the punch or back past the start.
      swings_(std::max(1.0f, std::round(static_cast<float>(vibrato) * duration))),
      elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

void PunchMotion::Begin(const glm::vec3& start, bool /*relative*/) { start_ = start; }

glm::vec3 PunchMotion::At(const TweenProgress& p) const {
  const float t = p.eased;
  const float wave = std::sin(std::numbers::pi_v<float> * swings_ * t);
  const float lobe = wave >= 0.0f ? wave : wave * elasticity_;
  return start_ + punch_ * (lobe * (1.0f - t));
}

JumpMotion::JumpMotion(const glm::vec3& end, float power, int jumps) : end_(end), power_(power), jumps_(jumps) {}

void JumpMotion::Begin(const glm::vec3& start, bool relative) {
  start_ = start;
  if (relative) end_ += start;
}

glm::vec3 JumpMotion::At(const TweenProgress& p) const {
  glm::vec3 at = Mix(start_, end_, p.eased);
  if (p.cycle != 0) at += (end_ - start_) * static_cast<float>(p.cycle);
  // Each jump is a parabola over an equal share of the linear time, zero at both ends.
  const float phase = static_cast<float>(jumps_) * p.linear;
  const float f = phase - std::floor(phase);
  at.y += power_ * 4.0f * f * (1.0f - f);
  return at;
}

}  // namespace engine
