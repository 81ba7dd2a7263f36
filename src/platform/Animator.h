#pragma once
// Named animation states whose clips are written in code. A clip is a length, a set of
// tracks (functions of the clip time that pose the object) and named events at clip
// times. Events go to every AnimationEventReceiver on the animator's object whether or
// not that component is enabled, as the screw's lift relies on.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace engine {

class GameObject;

struct AnimationClip {
  float length = 0.0f;  // seconds; 0 poses once and ends
  bool loop = false;
  // Called with the object and the clip time in [0, length] every frame the state plays.
  std::vector<std::function<void(GameObject&, float)>> tracks;
  struct Event {
    float time;
    std::string name;
  };
  std::vector<Event> events;
};

class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void OnAnimationEvent(std::string_view name) = 0;
};

enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms, CullCompletely };

class Animator final : public Component {
 public:
  // Adds or replaces a state. The first state added is the default one, entered at the
  // first update when nothing was played.
  void AddState(const std::string& name, AnimationClip clip);
  // When `parameter` becomes `value`, the animator enters `to` (from any other state).
  void AddTransition(const std::string& parameter, bool value, const std::string& to);

  // Enters `state` at time 0; the pose and any event at time 0 are applied at the next
  // update. An unknown state is ignored with a log line.
  void Play(const std::string& state);
  void SetBool(const std::string& parameter, bool value);
  bool GetBool(const std::string& parameter) const;

  const std::string& currentState() const { return current_; }
  float stateTime() const { return time_; }
  // True once a non-looping state has reached its end.
  bool stateFinished() const { return finished_; }

  float speed = 1.0f;
  // Kept for the game's authored settings; the desktop view shows the whole play area, so
  // every animator counts as visible and animates.
  AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;

  // Advances the current state by `seconds` (the engine calls this from Update with the
  // frame's game time; tests may call it directly).
  void Advance(float seconds);

 protected:
  void Update() override;

 private:
  void Pose();
  void Fire(float from, float to, bool includeFrom);

  std::map<std::string, AnimationClip, std::less<>> states_;
  std::string default_;
  std::string current_;
  float time_ = 0.0f;
  bool fresh_ = false;     // entered and not yet updated: events at time 0 still due
  bool finished_ = false;
  std::map<std::string, bool, std::less<>> bools_;
  struct Transition {
    std::string parameter;
    bool value;
    std::string to;
  };
  std::vector<Transition> transitions_;
};

}  // namespace engine
