/*
 * Moves a point along a path at even speed for its eased progress. Begin builds the points and a
 * table of running lengths; At turns progress into a distance, PointAtDistance finds the sample
 * interval holding it, and PointOnSegment evaluates the curve there. Begin must run before At,
 * because both tables are empty until then.
 */
#include "platform/tween/PathMotion.h"

#include <algorithm>

namespace engine {

// At least one sample is kept, since the count is used as a divisor.
PathMotion::PathMotion(std::vector<glm::vec3> waypoints, PathType type, PathMode mode, int resolution)
    : waypoints_(std::move(waypoints)), type_(type), mode_(mode), resolution_(std::max(1, resolution)) {}

void PathMotion::Begin(const glm::vec3& start, bool relative) {
  points_.clear();
  points_.push_back(start);
  // Each waypoint is copied, so waypoints_ stays as given and Begin can rebuild the path from
  // another start.
  for (glm::vec3 w : waypoints_) {
    if (relative) w += start;
    if (mode_ == PathMode::TopDown2D) w.y = start.y;
    if (mode_ == PathMode::Sideways2D) w.z = start.z;
    points_.push_back(w);
  }
  const size_t segments = points_.size() - 1;
  const int samples = SamplesPerSegment();
  // The leading zero makes entry k the length after k samples. Without waypoints it is the only
  // entry, and the path stays at the start.
  lengths_.assign(1, 0.0f);
  glm::vec3 previous = start;
  for (size_t s = 0; s < segments; ++s) {
    for (int i = 1; i <= samples; ++i) {
      const glm::vec3 q = PointOnSegment(s, static_cast<float>(i) / static_cast<float>(samples));
      lengths_.push_back(lengths_.back() + glm::length(q - previous));
      previous = q;
    }
  }
}

glm::vec3 PathMotion::PointOnSegment(size_t segment, float u) const {
  const glm::vec3& p1 = points_[segment];
  const glm::vec3& p2 = points_[segment + 1];
  if (type_ == PathType::Linear) return Mix(p1, p2, u);
  // The ends get mirrored neighbours so the curve starts and ends heading at its
  // neighbouring point.
  const glm::vec3 p0 = segment > 0 ? points_[segment - 1] : 2.0f * p1 - p2;
  const glm::vec3 p3 = segment + 2 < points_.size() ? points_[segment + 2] : 2.0f * p2 - p1;
  const float u2 = u * u, u3 = u2 * u;
  return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

glm::vec3 PathMotion::PointAtDistance(float distance) const {
  // Easings that dip below 0 are held at the first point, and overshoot past 1 is held at the
  // last.
  if (!(distance > 0.0f)) return points_.front();
  if (distance >= lengths_.back()) return points_.back();
  // The guards above keep sample + 1 inside the table. With two samples per segment and lengths 0,
  // 1, 3, 4, 6, distance 3.5 gives sample 2, within 0.5, segment 1 and u = 0.25.
  const size_t sample = static_cast<size_t>(std::upper_bound(lengths_.begin(), lengths_.end(), distance) -
                                            lengths_.begin()) - 1;
  const int samples = SamplesPerSegment();
  const float span = lengths_[sample + 1] - lengths_[sample];
  const float within = span > 0.0f ? (distance - lengths_[sample]) / span : 0.0f;
  const size_t segment = sample / static_cast<size_t>(samples);
  const float u = (static_cast<float>(sample % static_cast<size_t>(samples)) + within) / static_cast<float>(samples);
  return PointOnSegment(segment, u);
}

glm::vec3 PathMotion::At(const TweenProgress& p) const {
  glm::vec3 at = p.eased >= 1.0f ? points_.back() : PointAtDistance(p.eased * lengths_.back());
  if (p.cycle != 0) at += (points_.back() - points_.front()) * static_cast<float>(p.cycle);
  return at;
}

}  // namespace engine
