/*
 * Turns calls on handles into changes on the core they watch, and ignores them once that core is
 * dead. Settings, controls and sequence building pass through different gates, because a started
 * or nested core accepts fewer changes. Sequence methods work out a start time, check the tween
 * and hand it to SequenceCore, which plays it from then on.
 */
#include "platform/tween/Tween.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/tween/SequenceCore.h"
#include "platform/tween/TweenCore.h"

namespace engine {

using detail::SequenceCore;
using detail::TweenCore;

// The core clears this pointer when it dies or is destroyed, so a handle that outlives it reads
// null rather than a stale address.
TweenCore* Tween::core() const { return status_ ? status_->core : nullptr; }

// Null means either a dead handle, which stays silent, or a started tween, which is logged.
// Callers treat both as nothing to do.
TweenCore* Tween::Configurable(const char* function) const {
  TweenCore* c = core();
  if (c && c->started()) {
    spdlog::warn("{}: the tween has already started; set it up in the frame it is created", function);
    return nullptr;
  }
  return c;
}

TweenCore* Tween::Controllable(const char* function) const {
  TweenCore* c = core();
  if (c && c->parent()) {
    spdlog::warn("{}: the tween plays inside a sequence; control the sequence instead", function);
    return nullptr;
  }
  return c;
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenCore* c = core()) {
    c->ease = ease;
    // A curve takes precedence over the ease, so leaving it set would make the new ease have no
    // effect.
    c->curve.reset();
  }
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  if (TweenCore* c = core()) c->curve = std::make_shared<const AnimationCurve>(curve);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  TweenCore* c = Configurable("Tween::SetDelay");
  if (!c) return *this;
  // The sequence measured the item when it was placed. A 1 s item given a 0.5 s delay afterwards
  // would need 1.5 s of a timeline that reserved 1 s.
  if (c->parent()) {
    spdlog::warn("Tween::SetDelay: the tween is already in a sequence; set its delay before adding it");
    return *this;
  }
  // Written as a negated comparison so that NaN is caught too; a plain test for less than zero
  // would let it through.
  if (!(seconds >= 0.0f)) {
    spdlog::warn("Tween::SetDelay: delay {} is not a positive number of seconds; using 0", seconds);
    seconds = 0.0f;
  }
  c->delay = seconds;
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  TweenCore* c = core();
  if (!c) return *this;
  if (c->parent()) {
    spdlog::warn("Tween::SetLoops: the tween is already in a sequence; set its loops before adding it");
    return *this;
  }
  if (count == 0 || count < -1) {
    spdlog::warn("Tween::SetLoops: {} loops is not a count; use a positive count or -1 (forever); using 1", count);
    count = 1;
  }
  c->loops = count;
  c->loopType = type;
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  if (TweenCore* c = core()) c->unscaled = unscaledTime;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  TweenCore* c = Configurable("Tween::SetRelative");
  if (!c) return *this;
  // A sequence can be held through a plain Tween handle, so the type is checked at run time.
  if (dynamic_cast<SequenceCore*>(c)) {
    spdlog::warn("Tween::SetRelative: a sequence has no end value; set it on the tweens inside");
    return *this;
  }
  c->relative = relative;
  return *this;
}

Tween& Tween::SetId(std::string id) {
  if (TweenCore* c = core()) c->id = std::move(id);
  return *this;
}

Tween& Tween::OnStart(Callback cb) {
  if (TweenCore* c = core()) c->onStart = std::move(cb);
  return *this;
}

Tween& Tween::OnUpdate(Callback cb) {
  if (TweenCore* c = core()) c->onUpdate = std::move(cb);
  return *this;
}

Tween& Tween::OnStepComplete(Callback cb) {
  if (TweenCore* c = core()) c->onStepComplete = std::move(cb);
  return *this;
}

Tween& Tween::OnComplete(Callback cb) {
  if (TweenCore* c = core()) c->onComplete = std::move(cb);
  return *this;
}

Tween& Tween::OnKill(Callback cb) {
  if (TweenCore* c = core()) c->onKill = std::move(cb);
  return *this;
}

void Tween::Kill(bool complete) {
  TweenCore* c = Controllable("Tween::Kill");
  if (!c) return;
  // Both ways end in Die. If a target is already gone, Complete dies without firing any callbacks.
  if (complete) c->Complete(true);
  else c->Die(true);
}

void Tween::Complete() {
  if (TweenCore* c = Controllable("Tween::Complete")) c->Complete(true);
}

void Tween::Pause() {
  if (TweenCore* c = Controllable("Tween::Pause")) c->playing = false;
}

void Tween::Play() {
  if (TweenCore* c = Controllable("Tween::Play")) c->playing = true;
}

bool Tween::IsActive() const { return core() != nullptr; }

bool Tween::IsPlaying() const {
  // The sequence moves its items, so the outermost parent's flag decides, however deep the
  // nesting.
  const TweenCore* c = core();
  while (c && c->parent()) c = c->parent();
  return c && c->playing;
}

bool Tween::IsComplete() const {
  if (!status_) return false;
  // The stored flag answers after death. The live check covers an item that has finished inside a
  // sequence still playing; it turns false again when the item is wound back.
  return status_->completed || (status_->core && status_->core->completedPass());
}

float Tween::Elapsed() const {
  const TweenCore* c = core();
  // With a 0.5 s delay, time 0.3 reads 0 and time 2.5 reads 2.
  return c ? static_cast<float>(std::max(0.0, c->time() - c->delay)) : 0.0f;
}

float Tween::Duration() const {
  const TweenCore* c = core();
  return c ? static_cast<float>(c->duration) : 0.0f;
}

int Tween::CompletedLoops() const {
  const TweenCore* c = core();
  return c ? c->CompletedLoops() : 0;
}

SequenceCore* Sequence::Buildable(const char* function) const {
  // The unchecked cast relies on Sequence handles being given nothing but sequence cores. A null
  // core stays null.
  auto* s = static_cast<SequenceCore*>(core());
  if (!s) return nullptr;
  if (s->started()) {
    spdlog::warn("{}: the sequence has already started; add items in the frame it is created", function);
    return nullptr;
  }
  if (s->parent()) {
    spdlog::warn("{}: the sequence is inside another sequence; finish building it before nesting it", function);
    return nullptr;
  }
  return s;
}

bool Sequence::Add(const char* function, const Tween& tween, double at) {
  SequenceCore* s = Buildable(function);
  if (!s) return false;
  TweenCore* c = tween.core();
  const char* problem = nullptr;
  // The null test comes first because the later ones read the core. An endless tween has infinite
  // length, which would leave no finite end to append at.
  if (!c) problem = "the tween is not active (empty, killed or completed); pass a fresh tween";
  else if (c == s) problem = "a sequence cannot contain itself";
  else if (c->parent()) problem = "the tween is already in a sequence; a tween belongs to one sequence";
  else if (c->started()) problem = "the tween has already started; add tweens in the frame they are created";
  else if (c->Endless()) problem = "the tween loops forever; give it a loop count";
  if (problem) {
    spdlog::warn("{}: {}", function, problem);
    return false;
  }
  s->Place(*c, std::max(0.0, at));
  return true;
}

Sequence& Sequence::Append(const Tween& tween) {
  // The end is the furthest point covered, not the end of the last item: with items over 0 to 3
  // and 1 to 2, the next starts at 3.
  if (SequenceCore* s = static_cast<SequenceCore*>(core())) Add("Sequence::Append", tween, s->duration);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  // After appending a 1 s and then a 2 s tween, the joined one starts at 1.
  if (SequenceCore* s = static_cast<SequenceCore*>(core())) Add("Sequence::Join", tween, s->lastPlacedAt());
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
  Add("Sequence::Insert", tween, atSeconds);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  SequenceCore* s = Buildable("Sequence::AppendInterval");
  if (!s) return *this;
  if (!(seconds >= 0.0f)) {
    spdlog::warn("Sequence::AppendInterval: {} is not a positive number of seconds", seconds);
    return *this;
  }
  // An interval is only extra length, with no item behind it: after a 1 s tween and a 0.5 s
  // interval, Append starts at 1.5, while Join still uses the tween's start.
  s->Grow(seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  SequenceCore* s = Buildable("Sequence::PrependInterval");
  if (!s) return *this;
  if (!(seconds >= 0.0f)) {
    spdlog::warn("Sequence::PrependInterval: {} is not a positive number of seconds", seconds);
    return *this;
  }
  // A 1 s tween at 0 shifted by 2 starts at 2 and the sequence lasts 3 s. Equal shifts keep the
  // items sorted.
  s->ShiftItems(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(Callback cb) {
  // A callback counts as the last placed item, so a following Join starts at its time.
  if (SequenceCore* s = Buildable("Sequence::AppendCallback")) s->PlaceCallback(std::move(cb), s->duration);
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, Callback cb) {
  if (SequenceCore* s = Buildable("Sequence::InsertCallback")) s->PlaceCallback(std::move(cb), std::max(0.0f, atSeconds));
  return *this;
}

}  // namespace engine
