#pragma once
// The timing machine shared by every tween and sequence (internal to the tween engine;
// game code holds Tween handles). A core knows its delay, one loop's duration, its loops
// and easing, and moves to any point of its timeline with Goto, firing the callbacks it
// crosses on the way forward. What it writes at a point is left to Startup and Render.

#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "platform/Object.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace engine::detail {

// What a handle sees: the core while it lives, and how it ended.
struct TweenStatus {
  TweenCore* core = nullptr;
  bool completed = false;
};

class TweenCore {
 public:
  using Callback = std::function<void()>;
  // Frame times summed in floats fall a hair short of round durations (fifty steps of
  // 0.02f make 0.99999998 s); within this many seconds a boundary counts as reached.
  static constexpr double kTimeTolerance = 1e-6;

  TweenCore(double loopSeconds, Ease easing);
  virtual ~TweenCore();
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // --- settings ---
  double duration = 0;  // one loop, seconds
  double delay = 0;
  int loops = 1;        // -1: forever
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool relative = false;
  Ease ease;
  std::shared_ptr<const AnimationCurve> curve;  // replaces `ease` when set
  std::string id;
  Callback onStart, onUpdate, onStepComplete, onComplete, onKill;
  bool playing = true;

  void SetTarget(const Object* target);

  // --- timeline ---
  // Delay plus every loop; infinite for endless loops.
  double FullDuration() const;
  bool Endless() const { return loops < 0 && duration > 0; }
  double time() const { return time_; }
  int CompletedLoops() const;
  // Moves to `time` on the timeline (clamped to it). Moving forward with `callbacks`
  // fires OnStart, OnStepComplete, OnUpdate and OnComplete as they are crossed; a
  // callback may kill, complete or move this core, which ends the move at once.
  void Goto(double time, bool callbacks);
  // Back to the very start, writing the start value again if it had started.
  void Rewind();
  // Jumps to the end (an endless tween: to the end of the loop it is in), then dies.
  void Complete(bool callbacks);
  // Ends the core: its handles read dead from now on. OnKill fires if `callbacks`.
  void Die(bool callbacks);

  bool started() const { return started_; }
  bool completedPass() const { return completedPass_; }
  bool dead() const { return dead_; }
  SequenceCore* parent() const { return parent_; }
  void SetParent(SequenceCore* p) { parent_ = p; }
  const std::shared_ptr<TweenStatus>& status() const { return status_; }

  // False once a target it writes has been destroyed.
  virtual bool TargetsAlive() const;
  // True when it writes `target` (a live one).
  virtual bool Targets(const Object* target) const;

 protected:
  // Reads the start values (first move past the delay).
  virtual void Startup() = 0;
  // Writes the state at `local` seconds into loop `loop`.
  virtual void Render(int loop, double local, bool callbacks) = 0;
  virtual void OnDie(bool /*callbacks*/) {}

  float EaseAt(float t) const;
  // True when a callback has killed or moved this core since the move `generation` began.
  bool Interrupted(unsigned generation) const { return dead_ || generation != moveGeneration_; }
  unsigned moveGeneration() const { return moveGeneration_; }

 private:
  int EffectiveLoops() const { return duration > 0 ? loops : 1; }
  // Loop boundaries passed at active time `a`, not counting the final end.
  int StepsAt(double a) const;
  bool Fire(const Callback& cb, unsigned generation);

  double time_ = 0;
  bool started_ = false;
  bool completedPass_ = false;
  bool dead_ = false;
  bool callbacksOn_ = true;
  bool completing_ = false;
  unsigned moveGeneration_ = 0;
  SequenceCore* parent_ = nullptr;
  const Object* target_ = nullptr;
  std::weak_ptr<void> targetToken_;
  std::shared_ptr<TweenStatus> status_;
};

}  // namespace engine::detail
