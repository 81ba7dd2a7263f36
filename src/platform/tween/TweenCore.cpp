/*
 * Moves a core along its timeline and fires the callbacks crossed on the way. Goto does the work,
 * calling Startup once and Render for each state to write, while Complete runs it to the end
 * before Die. Callbacks may re-enter these methods, so each move takes a new generation number and
 * stops when it finds that number changed or the core dead.
 */
#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

TweenCore::TweenCore(double loopSeconds, Ease easing)
    : duration(std::max(0.0, loopSeconds)), ease(easing), status_(std::make_shared<TweenStatus>()) {
  status_->core = this;
}

TweenCore::~TweenCore() { status_->core = nullptr; }

void TweenCore::SetTarget(const Object* target) {
  target_ = target;
  targetToken_ = target ? target->lifeToken() : std::weak_ptr<void>();
}

double TweenCore::FullDuration() const {
  if (Endless()) return std::numeric_limits<double>::infinity();
  return delay + duration * EffectiveLoops();
}

// The final end is not a step: with three 1 s loops, time 3 gives 2. The cap for endless loops
// keeps the cast within int range.
int TweenCore::StepsAt(double a) const {
  if (duration <= 0) return 0;
  const double steps = std::floor((a + kTimeTolerance) / duration);
  if (Endless()) return static_cast<int>(std::min(steps, static_cast<double>(std::numeric_limits<int>::max())));
  return static_cast<int>(std::min(steps, static_cast<double>(loops - 1)));
}

int TweenCore::CompletedLoops() const {
  const double a = std::max(0.0, time_ - delay);
  return completedPass_ ? EffectiveLoops() : StepsAt(a);
}

float TweenCore::EaseAt(float t) const { return curve ? curve->Evaluate(t) : Evaluate(ease, t); }

bool TweenCore::Fire(const Callback& cb, unsigned generation) {
  if (cb) cb();
  return !Interrupted(generation);
}

void TweenCore::Goto(double to, bool callbacks) {
  const unsigned gen = ++moveGeneration_;
  const double full = FullDuration();
  // Snapping to the exact end lets the later comparison with full be exact.
  to = to + kTimeTolerance >= full ? full : std::max(0.0, to);
  const double from = time_;
  // Standing still changes nothing, unless an end was reached but not yet reported.
  if (started_ && to == from && (completedPass_ || to < full)) return;
  time_ = to;
  const bool forward = to >= from;
  const bool fire = callbacks && forward && callbacksOn_;

  if (to + kTimeTolerance < delay) {
    if (!forward) {
      completedPass_ = false;
      if (started_) Render(0, 0, false);
    }
    return;
  }
  if (!started_) {
    // Set before Startup and the callback, so a nested move does not start the core twice.
    started_ = true;
    Startup();
    if (fire && !Fire(onStart, gen)) return;
  }

  const double a = std::max(0.0, to - delay);
  const bool finishing = to >= full;
  const int loop = StepsAt(a);
  // Moving from 0.5 to 2.3 over 1 s loops writes and reports the ends of loops 0 and 1, then
  // renders loop 2 at 0.3.
  if (fire) {
    // Each loop boundary crossed: write that loop's end, then report the step.
    for (int s = StepsAt(std::max(0.0, from - delay)); s < loop; ++s) {
      Render(s, duration, true);
      if (Interrupted(gen) || !Fire(onStepComplete, gen)) return;
    }
  }
  if (finishing) Render(EffectiveLoops() - 1, duration, fire);
  else Render(loop, std::max(0.0, a - loop * duration), fire);
  if (Interrupted(gen)) return;
  if (fire && !Fire(onUpdate, gen)) return;
  if (!finishing) {
    completedPass_ = false;
    return;
  }
  if (completedPass_) return;
  // Set before the callbacks, so a handle queried inside them already reads complete.
  completedPass_ = true;
  if (fire && !Fire(onStepComplete, gen)) return;
  if (fire) Fire(onComplete, gen);
}

void TweenCore::Rewind() {
  ++moveGeneration_;
  time_ = 0;
  completedPass_ = false;
  if (started_) Render(0, 0, false);
}

void TweenCore::Complete(bool callbacks) {
  // A callback fired on the way to the end may ask for the end again; it is on its way.
  if (dead_ || completing_) return;
  // Completing writes every target; one that is gone means dying as on an update.
  if (!TargetsAlive()) {
    Die(false);
    return;
  }
  completing_ = true;
  if (!callbacks) callbacksOn_ = false;
  // At 2.4 s of 1 s loops this sets three loops, making 3 s the end.
  if (Endless()) loops = StepsAt(std::max(0.0, time_ - delay)) + 1;
  Goto(FullDuration(), true);
  completing_ = false;
  if (!dead_ && completedPass_) Die(true);
}

void TweenCore::Die(bool callbacks) {
  if (dead_) return;
  // Marked dead before any callback, so a Kill from inside OnKill returns at once.
  dead_ = true;
  status_->completed = completedPass_;
  status_->core = nullptr;
  OnDie(callbacks);
  if (callbacks && callbacksOn_ && onKill) onKill();
}

bool TweenCore::TargetsAlive() const { return !target_ || !targetToken_.expired(); }

bool TweenCore::Targets(const Object* target) const {
  return target_ && target_ == target && !targetToken_.expired();
}

}  // namespace engine::detail
