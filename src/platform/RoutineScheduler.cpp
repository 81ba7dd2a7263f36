/*
 * Starts, resumes and destroys routines held as shared states in one list. Start runs a routine to
 * its first wait, Tick tests each wait and resumes the leaf frame, and Sweep drops the ended
 * entries after the loop. Stopping during a resume only sets a flag, which Resume acts on when
 * control returns.
 */
#include "platform/RoutineScheduler.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace engine {
namespace {
// Float time steps add up to a hair under the waited time; this keeps Wait(1) at exactly
// 50 frames of 0.02 s.
constexpr double kWaitTolerance = 1e-5;
}  // namespace

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, std::uint64_t frame) {
  if (!routine.valid()) {
    spdlog::warn("StartRoutine: empty routine on '{}'; pass the result of a coroutine call",
                 owner.gameObject().name);
    return {};
  }
  auto s = std::make_shared<RoutineState>();
  s->owner = &owner;
  s->ownerAlive = owner.lifeToken();
  s->root = std::move(routine);
  // Must be set before the first resume: nested routines and waits find the scheduler's state
  // through this promise pointer.
  s->root.h_.promise().state = s.get();
  s->leaf = s->root.h_;
  s->sinceFrame = frame;
  states_.push_back(s);
  Resume(*s);
  return RoutineHandle(s);
}

void RoutineScheduler::Resume(RoutineState& s) {
  s.wait = WaitKind::None;
  s.running = true;
  s.leaf.resume();
  s.running = false;
  auto& p = s.root.h_.promise();
  if (s.finished && p.error) {
    try {
      std::rethrow_exception(p.error);
    } catch (const std::exception& e) {
      spdlog::error("routine on '{}' stopped by an exception: {}",
                    s.ownerAlive.expired() ? "?" : s.owner->gameObject().name, e.what());
    } catch (...) {
      spdlog::error("routine stopped by an unknown exception");
    }
  }
  // Covers a routine that stopped itself while running. Kill could not destroy the executing frame
  // then; now it is suspended, so this second call frees it.
  if (s.stopped) Kill(s);
}

void RoutineScheduler::Kill(RoutineState& s) {
  s.stopped = true;
  if (!s.running) s.root = Routine();
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  if (auto s = handle.state_.lock()) Kill(*s);
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (auto& s : states_)
    if (s->owner == &owner && !s->stopped) Kill(*s);
}

void RoutineScheduler::Tick(const FrameClock& clock) {
  ++ticking_;
  const std::size_t n = states_.size();  // routines started during the tick wait a frame
  for (std::size_t i = 0; i < n; ++i) {
    // Hold a reference: a resumed routine may start others and grow the vector.
    std::shared_ptr<RoutineState> s = states_[i];
    if (s->stopped || s->finished) continue;
    if (s->ownerAlive.expired()) {
      Kill(*s);
      continue;
    }
    // Keeps the starting frame's time out of the wait. With steps of 0.02 s, a Wait(0.05) begun in
    // frame 10 counts down to 0.03, 0.01 and -0.01 in frames 11 to 13 and resumes in 13.
    if (s->sinceFrame >= clock.frameCount) continue;
    bool due = false;
    switch (s->wait) {
      case WaitKind::GameSeconds:
        s->remaining -= clock.deltaTime;
        due = s->remaining <= kWaitTolerance;
        break;
      case WaitKind::RealSeconds:
        s->remaining -= clock.unscaledDeltaTime;
        due = s->remaining <= kWaitTolerance;
        break;
      case WaitKind::NextFrame:
      case WaitKind::None:
        due = true;
        break;
      case WaitKind::Condition:
        due = !s->condition || s->condition();
        break;
    }
    // Calling the condition may have stopped this routine and destroyed its frames, so the flag is
    // read again before the leaf is resumed.
    if (due && !s->stopped) Resume(*s);
  }
  --ticking_;
  Sweep();
}

void RoutineScheduler::Sweep() {
  // Tick walks the list by index, so entries may not be erased while any tick is under way.
  if (ticking_) return;
  std::erase_if(states_, [](const std::shared_ptr<RoutineState>& s) {
    if (s->finished && !s->stopped) s->root = Routine();
    return s->stopped || s->finished;
  });
}

void RoutineScheduler::Clear() {
  for (auto& s : states_) Kill(*s);
  states_.clear();
}

}  // namespace engine
