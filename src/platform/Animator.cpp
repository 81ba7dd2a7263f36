#include "platform/Animator.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace engine {
namespace {
// Frame times add up to a hair under a clip's length; this keeps a 0.1 s clip at exactly
// five frames of 0.02 s.
constexpr float kTimeTolerance = 1e-5f;
}  // namespace

void Animator::AddState(const std::string& name, AnimationClip clip) {
  if (clip.length < 0) {
    spdlog::warn("Animator::AddState: clip '{}' on '{}' has a negative length; use 0 or more", name,
                 gameObject().name);
    return;
  }
  states_[name] = std::move(clip);
  if (default_.empty()) default_ = name;
}

void Animator::AddTransition(const std::string& parameter, bool value, const std::string& to) {
  transitions_.push_back({parameter, value, to});
}

void Animator::Play(const std::string& state) {
  if (!states_.count(state)) {
    spdlog::warn("Animator::Play: '{}' has no state '{}'; add it with AddState", gameObject().name, state);
    return;
  }
  current_ = state;
  time_ = 0.0f;
  fresh_ = true;
  finished_ = false;
}

void Animator::SetBool(const std::string& parameter, bool value) {
  auto it = bools_.find(parameter);
  const bool changed = it == bools_.end() || it->second != value;
  bools_[parameter] = value;
  if (!changed) return;
  for (const auto& t : transitions_)
    if (t.parameter == parameter && t.value == value && t.to != current_) {
      Play(t.to);
      return;
    }
}

bool Animator::GetBool(const std::string& parameter) const {
  auto it = bools_.find(parameter);
  return it != bools_.end() && it->second;
}

void Animator::Update() { Advance(Time::deltaTime() * speed); }

void Animator::Advance(float seconds) {
  if (finished_) return;  // held at the end of its state until the next Play, as most screws are
  if (current_.empty() && !default_.empty()) Play(default_);
  auto it = states_.find(current_);
  if (it == states_.end() || finished_) return;
  const AnimationClip& clip = it->second;
  const std::string state = current_;
  float from = time_;
  bool includeFrom = fresh_;
  fresh_ = false;
  float end = from + std::max(0.0f, seconds);

  if (!clip.loop || clip.length <= 0) {
    time_ = end + kTimeTolerance >= clip.length ? clip.length : end;
    finished_ = time_ >= clip.length;
    Pose();
    Fire(from, time_, includeFrom);
    return;
  }
  // A looping clip: pose at the final time, then fire what each lap crossed, in order.
  // A frame never covers more than a handful of laps; the cap keeps a huge step bounded.
  int laps = 0;
  while (end + kTimeTolerance >= clip.length && laps < 64) {
    end -= clip.length;
    ++laps;
  }
  time_ = std::max(0.0f, end);
  Pose();
  for (int lap = 0; lap < laps; ++lap) {
    Fire(from, clip.length, includeFrom);
    if (current_ != state) return;
    from = 0.0f;
    includeFrom = true;  // events at time 0 are due again on every lap
  }
  Fire(from, time_, includeFrom);
}

void Animator::Pose() {
  auto it = states_.find(current_);
  if (it == states_.end()) return;
  for (auto& track : it->second.tracks) track(gameObject(), time_);
}

void Animator::Fire(float from, float to, bool includeFrom) {
  auto it = states_.find(current_);
  if (it == states_.end()) return;
  const std::string state = current_;
  // Copy: a receiver may replace the state (and so the clip) while events run.
  const std::vector<AnimationClip::Event> events = it->second.events;
  for (const auto& e : events) {
    const bool due = (includeFrom ? e.time >= from : e.time > from) && e.time <= to;
    if (!due) continue;
    for (auto& c : gameObject().components())
      if (auto* r = dynamic_cast<AnimationEventReceiver*>(c.get()); r && !c->destroyPending()) r->OnAnimationEvent(e.name);
    if (current_ != state) return;
  }
}

}  // namespace engine
