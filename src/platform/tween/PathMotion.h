#pragma once
// Travel along a path that starts at the target's position and passes through the given
// waypoints, at constant speed: progress is distance along the path, measured on a table
// of `resolution` samples per segment.

#include <glm/glm.hpp>
#include <vector>

#include "platform/tween/Motion.h"

namespace engine {

enum class PathType {
  Linear,      // straight segments between the points
  CatmullRom,  // a smooth curve through every point
};

// Which axes the path moves. The 2D modes hold the other axis at the start value.
enum class PathMode {
  Full3D,
  TopDown2D,   // the x-z plane; y stays
  Sideways2D,  // the x-y plane; z stays
};

class PathMotion final : public Motion<glm::vec3> {
 public:
  PathMotion(std::vector<glm::vec3> waypoints, PathType type, PathMode mode, int resolution);
  // Builds the path from `start` through the waypoints (offsets from `start` if relative).
  void Begin(const glm::vec3& start, bool relative) override;
  // Exactly the last waypoint at the end; incremental loops shift the whole path by
  // last − first point per loop.
  glm::vec3 At(const TweenProgress& p) const override;

 private:
  // Straight segments are measured exactly by their ends.
  int SamplesPerSegment() const { return type_ == PathType::Linear ? 1 : resolution_; }
  glm::vec3 PointOnSegment(size_t segment, float u) const;
  glm::vec3 PointAtDistance(float distance) const;

  std::vector<glm::vec3> waypoints_;
  PathType type_;
  PathMode mode_;
  int resolution_;
  std::vector<glm::vec3> points_;  // start, then the waypoints
  std::vector<float> lengths_;     // distance from the start at each sample
};

}  // namespace engine
