// The transform shortcuts: each is To() with a getter and setter on one transform value.

#include <spdlog/spdlog.h>

#include <functional>
#include <memory>
#include <utility>

#include "platform/GameObject.h"
#include "platform/tween/Motions.h"
#include "platform/tween/TweenManager.h"

namespace engine {
namespace {

// One axis of a vector read through `get` and written through `set`, the other axes kept
// as they are at each write.
template <class Get, class Set>
std::pair<std::function<float()>, std::function<void(const float&)>> Axis(Transform& t, int axis, Get get, Set set) {
  // Both functions hold the transform by reference, so they may run only while it lives. The
  // member pointers are copied into them.
  return {[&t, axis, get] { return (t.*get)()[axis]; },
          [&t, axis, get, set](const float& v) {
            // Reading the whole vector afresh lets tweens on different axes run together: from (1,
            // 2, 0), an x write of 3 gives (3, 2, 0), and a y write of 5 then gives (3, 5, 0). A
            // vector remembered from the start would undo the other tween's work.
            glm::vec3 p = (t.*get)();
            p[axis] = v;
            (t.*set)(p);
          }};
}

std::unique_ptr<Motion<glm::vec3>> RotationMotion(const glm::vec3& end, RotateMode mode) {
  // Fast alone picks the shortest-rotation motion; any other mode, including one added to the enum
  // later, falls through to the linear one.
  if (mode == RotateMode::Fast) return std::make_unique<ShortestRotationMotion>(end);
  return std::make_unique<LinearMotion<glm::vec3>>(end);
}

// Takes the public function's name so that the warning points at the call the game made. Zero and
// negative counts become 1, so the tween is still created.
int CheckedVibrato(const char* function, int vibrato) {
  if (vibrato >= 1) return vibrato;
  spdlog::warn("{}: vibrato {} gives no swing; use 1 or more; using 1", function, vibrato);
  return 1;
}

}  // namespace

// Writes all three axes at once, so a MoveX or MoveY on the same transform keeps its value only
// until this tween writes again.
Tween TweenManager::Move(Transform& t, const glm::vec3& end, float duration) {
  return To<glm::vec3>(&t.gameObject(), [&t] { return t.position(); }, [&t](const glm::vec3& v) { t.SetPosition(v); },
                       end, duration);
}

// Axis index 0 is x. The value goes through the world position, while LocalMoveX uses the local
// one with the same index.
Tween TweenManager::MoveX(Transform& t, float end, float duration) {
  auto [get, set] = Axis(t, 0, &Transform::position, &Transform::SetPosition);
  return To<float>(&t.gameObject(), get, set, end, duration);
}

Tween TweenManager::MoveY(Transform& t, float end, float duration) {
  auto [get, set] = Axis(t, 1, &Transform::position, &Transform::SetPosition);
  return To<float>(&t.gameObject(), get, set, end, duration);
}

Tween TweenManager::MoveZ(Transform& t, float end, float duration) {
  auto [get, set] = Axis(t, 2, &Transform::position, &Transform::SetPosition);
  return To<float>(&t.gameObject(), get, set, end, duration);
}

// The end is given as a local position, unlike Move, whose end is a world position.
Tween TweenManager::LocalMove(Transform& t, const glm::vec3& end, float duration) {
  return To<glm::vec3>(&t.gameObject(), [&t] { return t.localPosition(); },
                       [&t](const glm::vec3& v) { t.SetLocalPosition(v); }, end, duration);
}

Tween TweenManager::LocalMoveX(Transform& t, float end, float duration) {
  auto [get, set] = Axis(t, 0, &Transform::localPosition, &Transform::SetLocalPosition);
  return To<float>(&t.gameObject(), get, set, end, duration);
}

Tween TweenManager::LocalMoveY(Transform& t, float end, float duration) {
  auto [get, set] = Axis(t, 1, &Transform::localPosition, &Transform::SetLocalPosition);
  return To<float>(&t.gameObject(), get, set, end, duration);
}

Tween TweenManager::Scale(Transform& t, const glm::vec3& end, float duration) {
  return To<glm::vec3>(&t.gameObject(), [&t] { return t.localScale(); },
                       [&t](const glm::vec3& v) { t.SetLocalScale(v); }, end, duration);
}

// Fills all three axes with the same number, so an uneven scale ends even: (1, 2, 3) scaled to 2
// finishes at (2, 2, 2).
Tween TweenManager::Scale(Transform& t, float end, float duration) { return Scale(t, glm::vec3(end), duration); }

// The values are Euler angles in degrees; the mode decides only which motion connects the start to
// the end.
Tween TweenManager::Rotate(Transform& t, const glm::vec3& endDegrees, float duration, RotateMode mode) {
  return To<glm::vec3>(&t.gameObject(), [&t] { return t.eulerAngles(); },
                       [&t](const glm::vec3& v) { t.SetEulerAngles(v); }, RotationMotion(endDegrees, mode), duration);
}

Tween TweenManager::LocalRotate(Transform& t, const glm::vec3& endDegrees, float duration, RotateMode mode) {
  return To<glm::vec3>(&t.gameObject(), [&t] { return t.localEulerAngles(); },
                       [&t](const glm::vec3& v) { t.SetLocalEulerAngles(v); }, RotationMotion(endDegrees, mode),
                       duration);
}

Tween TweenManager::PunchPosition(Transform& t, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
  // PunchMotion and To both receive the duration, so it is corrected before either sees it.
  // Otherwise the motion could be built for a different length than the tween that plays it.
  duration = CheckedDuration("TweenManager::PunchPosition", duration);
  vibrato = CheckedVibrato("TweenManager::PunchPosition", vibrato);
  return To<glm::vec3>(&t.gameObject(), [&t] { return t.localPosition(); },
                       [&t](const glm::vec3& v) { t.SetLocalPosition(v); },
                       std::make_unique<PunchMotion>(punch, duration, vibrato, elasticity), duration);
}

// The punch is an offset from the scale the tween starts at, not a scale to reach, so there is no
// end value to pass.
Tween TweenManager::PunchScale(Transform& t, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
  duration = CheckedDuration("TweenManager::PunchScale", duration);
  vibrato = CheckedVibrato("TweenManager::PunchScale", vibrato);
  return To<glm::vec3>(&t.gameObject(), [&t] { return t.localScale(); },
                       [&t](const glm::vec3& v) { t.SetLocalScale(v); },
                       std::make_unique<PunchMotion>(punch, duration, vibrato, elasticity), duration);
}

Tween TweenManager::PunchRotation(Transform& t, const glm::vec3& punch, float duration, int vibrato,
                                  float elasticity) {
  duration = CheckedDuration("TweenManager::PunchRotation", duration);
  vibrato = CheckedVibrato("TweenManager::PunchRotation", vibrato);
  // Punches take no RotateMode: the motion works on the local Euler angles as they are read.
  return To<glm::vec3>(&t.gameObject(), [&t] { return t.localEulerAngles(); },
                       [&t](const glm::vec3& v) { t.SetLocalEulerAngles(v); },
                       std::make_unique<PunchMotion>(punch, duration, vibrato, elasticity), duration);
}

Tween TweenManager::Jump(Transform& t, const glm::vec3& end, float power, int jumps, float duration) {
  // A count of 0 or -2 is raised to 1 before the motion is built. The duration goes to To alone,
  // since JumpMotion does not take it.
  if (jumps < 1) {
    spdlog::warn("TweenManager::Jump: {} jumps; use 1 or more; using 1", jumps);
    jumps = 1;
  }
  return To<glm::vec3>(&t.gameObject(), [&t] { return t.position(); }, [&t](const glm::vec3& v) { t.SetPosition(v); },
                       std::make_unique<JumpMotion>(end, power, jumps), duration);
}

Tween TweenManager::Path(Transform& t, std::vector<glm::vec3> waypoints, float duration, PathType type, PathMode mode,
                         int resolution) {
  // The empty handle lets a chained call such as Path(...).SetEase(...).OnComplete(cb) run without
  // effect. The callback is dropped and will not fire, so code waiting for it must make sure there
  // is a waypoint.
  if (waypoints.empty()) {
    spdlog::warn("TweenManager::Path: no waypoints; pass at least the end point; no tween was made");
    return Tween();
  }
  // Unlike an empty path, a low resolution is recoverable, so the tween is still made.
  if (resolution < 1) {
    spdlog::warn("TweenManager::Path: resolution {} is below 1; using 1", resolution);
    resolution = 1;
  }
  // The waypoints arrived by value and are moved into the motion, so the caller's own list can
  // change afterwards without bending the path.
  return To<glm::vec3>(&t.gameObject(), [&t] { return t.position(); }, [&t](const glm::vec3& v) { t.SetPosition(v); },
                       std::make_unique<PathMotion>(std::move(waypoints), type, mode, resolution), duration);
}

}  // namespace engine
