/*
 * Owns the tweens and moves them along by frame time. Creation calls wrap a getter, setter and
 * motion in a core, append it to one list and hand back a handle; sequences join the same list
 * without a target. Update, Kill and Complete walk that list and act only on live tweens without a
 * parent, so a tween inside a sequence is ended or advanced through the sequence. Ending a tween
 * marks it dead, and the sweep at the end of Update frees it.
 */
#include "platform/tween/TweenManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/tween/SequenceCore.h"
#include "platform/tween/ValueTween.h"

namespace engine {

using detail::SequenceCore;
using detail::TweenCore;

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() { KillAll(); }

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
  if (updating_) {
    spdlog::warn("TweenManager::Update: called from inside a tween callback; the engine calls it once per frame");
    return;
  }
  updating_ = true;
  // Tweens created by callbacks are appended behind `count` and first move next frame;
  // the cores never move in memory, only the owning pointers do.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    // A raw pointer is held because a callback that creates a tween may reallocate the vector,
    // which would invalidate a reference to its element.
    TweenCore* c = tweens_[i].get();
    if (c->dead() || c->parent() || !c->playing) continue;
    if (!c->TargetsAlive()) {
      c->Die(false);
      continue;
    }
    c->Goto(c->time() + (c->unscaled ? unscaledDeltaTime : deltaTime), true);
    // Goto can run callbacks that kill this very tween, so death is tested again before it is
    // ended as completed.
    if (!c->dead() && c->completedPass()) c->Die(true);
  }
  updating_ = false;
  // Erasing waits until the loop is done, so indexes stay valid and no core is destroyed while its
  // own callback is still running.
  std::erase_if(tweens_, [](const std::unique_ptr<TweenCore>& c) { return c->dead(); });
}

void TweenManager::KillAll() {
  for (auto& c : tweens_) c->Die(false);
  // During an update the list must outlive the loop that is walking it; the dead cores are then
  // freed by the sweep in Update.
  if (!updating_) tweens_.clear();
}

float TweenManager::CheckedDuration(const char* function, float duration) {
  // Written as a positive test so that NaN, which fails every comparison, also ends up as 0. A
  // duration of 0 passes without a warning.
  if (duration >= 0.0f) return duration;
  spdlog::warn("{}: duration {} is not a positive number of seconds; the tween ends at once", function, duration);
  return 0.0f;
}

Tween TweenManager::Adopt(std::unique_ptr<TweenCore> core, Object* target) {
  core->SetTarget(target);
  // The handle is taken before the move, which leaves `core` null.
  Tween handle(core->status());
  tweens_.push_back(std::move(core));
  return handle;
}

template <TweenValue T>
Tween TweenManager::To(Object* target, Getter<T> getter, Setter<T> setter, const T& end, float duration) {
  return To<T>(target, std::move(getter), std::move(setter), std::make_unique<LinearMotion<T>>(end), duration);
}

template <TweenValue T>
Tween TweenManager::To(Object* target, Getter<T> getter, Setter<T> setter, std::unique_ptr<Motion<T>> motion,
                       float duration) {
  if (!getter || !setter || !motion) {
    spdlog::warn("TweenManager::To: a getter, a setter and a motion are all needed; no tween was made");
    return Tween();
  }
  duration = CheckedDuration("TweenManager::To", duration);
  return Adopt(std::make_unique<detail::ValueTween<T>>(std::move(getter), std::move(setter), std::move(motion),
                                                       duration, defaultEase_),
               target);
}

// The template bodies live in this file, so other files can link only against the types
// instantiated here. A type added to TweenValue needs a line below too.
#define TORNEL_TWEEN_VALUE(T)                                                                          \
  template Tween TweenManager::To<T>(Object*, Getter<T>, Setter<T>, const T&, float);                 \
  template Tween TweenManager::To<T>(Object*, Getter<T>, Setter<T>, std::unique_ptr<Motion<T>>, float);
TORNEL_TWEEN_VALUE(float)
TORNEL_TWEEN_VALUE(int)
TORNEL_TWEEN_VALUE(glm::vec2)
TORNEL_TWEEN_VALUE(glm::vec3)
TORNEL_TWEEN_VALUE(glm::vec4)
TORNEL_TWEEN_VALUE(Color)
#undef TORNEL_TWEEN_VALUE

Sequence TweenManager::CreateSequence() {
  auto core = std::make_unique<SequenceCore>();
  Sequence handle(core->status());
  tweens_.push_back(std::move(core));
  return handle;
}

// Counts the tweens it ends itself: if three match and completing the first kills the third in a
// callback, the result is 2.
template <class Pred>
int TweenManager::EndWhere(Pred pred, bool complete, bool callbacks) {
  int ended = 0;
  // By index: completing may run callbacks that create tweens (appended, left alone here).
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    TweenCore* c = tweens_[i].get();
    if (c->dead() || c->parent() || !pred(*c)) continue;
    if (complete) c->Complete(callbacks);
    else c->Die(callbacks);
    ++ended;
  }
  return ended;
}

int TweenManager::Kill(const Object& target, bool complete) {
  return EndWhere([&](const TweenCore& c) { return c.Targets(&target); }, complete, true);
}

int TweenManager::Kill(const Transform& target, bool complete) { return Kill(target.gameObject(), complete); }

int TweenManager::Complete(const Object& target, bool withCallbacks) {
  return EndWhere([&](const TweenCore& c) { return c.Targets(&target); }, true, withCallbacks);
}

int TweenManager::Complete(const Transform& target, bool withCallbacks) {
  return Complete(target.gameObject(), withCallbacks);
}

int TweenManager::KillById(std::string_view id, bool complete) {
  return EndWhere([&](const TweenCore& c) { return c.id == id; }, complete, true);
}

bool TweenManager::IsTweening(const Object& target) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const std::unique_ptr<TweenCore>& c) {
    // Dead tweens stay listed until the next sweep, so they must be skipped here.
    return !c->dead() && !c->parent() && c->Targets(&target);
  });
}

bool TweenManager::IsTweening(const Transform& target) const { return IsTweening(target.gameObject()); }

}  // namespace engine
