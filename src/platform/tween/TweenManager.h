#pragma once
// The engine's tween scheduler: creates, owns and advances every tween. Reach it with
// Engine::Current().tweens(). Main thread only. Every call may also be made from inside a
// tween callback: removal waits for the end of the tween phase, and a tween created during
// the phase first moves on the next frame (one created earlier in a frame, say in Update,
// moves in that frame's tween phase).
//
// A tween has a target: the engine object it writes (a GameObject, or a Component such as
// an image). Transform shortcuts target the transform's GameObject. When the target is
// destroyed the tween dies silently (no callbacks), so a getter or setter never touches a
// dead object. Tweens keep running while their target is inactive.

#include <glm/glm.hpp>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Color.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Motion.h"
#include "platform/tween/PathMotion.h"
#include "platform/tween/Tween.h"

namespace engine {

class Object;
class Transform;

// The value types a tween can write.
template <class T>
concept TweenValue = std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, glm::vec2> ||
                     std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4> || std::is_same_v<T, Color>;

enum class RotateMode {
  Fast,           // each Euler axis the short way round (at most 180 degrees)
  FastBeyond360,  // the whole angle: 0 to 720 about z turns twice
};

class TweenManager {
 public:
  template <class T> using Getter = std::type_identity_t<std::function<T()>>;
  template <class T> using Setter = std::type_identity_t<std::function<void(const T&)>>;

  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Advances every running tween; called by the engine once per frame, after routines.
  // Tweens with SetUpdate(true) take `unscaledDeltaTime`, the others `deltaTime`.
  void Update(float deltaTime, float unscaledDeltaTime);
  // Kills every tween without callbacks (engine shutdown, tests).
  void KillAll();

  // The easing given to tweens created from now on (sequences excepted); OutQuad unless set.
  Ease defaultEase() const { return defaultEase_; }
  void SetDefaultEase(Ease ease) { defaultEase_ = ease; }

  // --- the one mechanism: every other call below is made of these ---
  // Tweens a value from what `getter` gives at the start to `end` over `duration`
  // seconds, writing it through `setter` every update. T is float, int (rounded to the
  // nearest, halves to even), glm::vec2, glm::vec3, glm::vec4 or Color. `target` is the
  // object the getter and setter touch (null: none; then they must stay valid for the
  // tween's whole life). Null getter or setter: an empty handle and a log line.
  template <TweenValue T>
  Tween To(Object* target, Getter<T> getter, Setter<T> setter, const T& end, float duration);
  // The same with a Motion deciding the value at each point (punch, jump, path...).
  template <TweenValue T>
  Tween To(Object* target, Getter<T> getter, Setter<T> setter, std::unique_ptr<Motion<T>> motion, float duration);

  // --- transform shortcuts (the target is the transform's GameObject) ---
  Tween Move(Transform& t, const glm::vec3& end, float duration);  // world position
  Tween MoveX(Transform& t, float end, float duration);
  Tween MoveY(Transform& t, float end, float duration);
  Tween MoveZ(Transform& t, float end, float duration);
  Tween LocalMove(Transform& t, const glm::vec3& end, float duration);
  Tween LocalMoveX(Transform& t, float end, float duration);
  Tween LocalMoveY(Transform& t, float end, float duration);
  Tween Scale(Transform& t, const glm::vec3& end, float duration);  // local scale
  Tween Scale(Transform& t, float end, float duration);             // uniform
  // Euler angles in degrees (see RotateMode); the end rotation is exactly `endDegrees`.
  Tween Rotate(Transform& t, const glm::vec3& endDegrees, float duration, RotateMode mode = RotateMode::Fast);
  Tween LocalRotate(Transform& t, const glm::vec3& endDegrees, float duration, RotateMode mode = RotateMode::Fast);
  // A decaying shake by `punch` that ends exactly where it started: local position,
  // local scale, or local Euler angles (degrees). `vibrato`: swings per second;
  // `elasticity` (0..1): how far each swing goes back past the start.
  Tween PunchPosition(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);
  Tween PunchScale(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);
  Tween PunchRotation(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);
  // Moves (world position) to `end` in `jumps` arcs of height `power` above the straight line.
  Tween Jump(Transform& t, const glm::vec3& end, float power, int jumps, float duration);
  // Moves (world position) from where the transform is when the tween starts through
  // `waypoints` at constant speed. `resolution`: samples per segment for the arc length.
  Tween Path(Transform& t, std::vector<glm::vec3> waypoints, float duration, PathType type = PathType::Linear,
             PathMode mode = PathMode::Full3D, int resolution = 10);

  // An empty sequence to fill with Append/Join/Insert in this frame.
  Sequence CreateSequence();

  // --- by target (a Transform stands for its GameObject) ---
  // A sequence counts as tweening every target of its items; these calls act on the
  // whole sequence. They return how many top-level tweens they ended.
  // Kill: removes them; with `complete`, completes them first (OnComplete fires).
  int Kill(const Object& target, bool complete = false);
  int Kill(const Transform& target, bool complete = false);
  // Complete: jumps them to their end values and removes them; without callbacks no
  // callback of theirs fires any more.
  int Complete(const Object& target, bool withCallbacks = true);
  int Complete(const Transform& target, bool withCallbacks = true);
  int KillById(std::string_view id, bool complete = false);
  bool IsTweening(const Object& target) const;
  bool IsTweening(const Transform& target) const;

 private:
  Tween Adopt(std::unique_ptr<detail::TweenCore> core, Object* target);
  template <class Pred> int EndWhere(Pred pred, bool complete, bool callbacks);
  static float CheckedDuration(const char* function, float duration);

  std::vector<std::unique_ptr<detail::TweenCore>> tweens_;
  bool updating_ = false;
  Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace engine
