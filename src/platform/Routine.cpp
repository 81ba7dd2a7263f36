/*
 * Links coroutine frames into a stack through each promise's parent, with the state's leaf marking
 * the innermost frame: Nest pushes a callee, FinalAwaiter pops back to its caller, and Suspend
 * records what the leaf waits for.
 */
#include "platform/Routine.h"

#include <spdlog/spdlog.h>

#include "platform/Engine.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

coro::coroutine_handle<> Routine::Nest(coro::coroutine_handle<> caller, RoutineState* state) noexcept {
  h_.promise().state = state;
  h_.promise().parent = caller;
  if (state) state->leaf = h_;
  return h_;
}

void Routine::await_resume() {
  if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
}

// A nested routine's end passes control straight to its caller, whose await_resume rethrows a
// stored error. Without a parent it is the outermost frame, and the state becomes finished.
coro::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    coro::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  if (p.parent) {
    if (p.state) p.state->leaf = p.parent;
    return p.parent;
  }
  if (p.state) p.state->finished = true;
  return coro::noop_coroutine();
}

void RoutineWait::Suspend(coro::coroutine_handle<> h, RoutineState* state) {
  if (!state) return;
  state->leaf = h;
  state->wait = kind;
  state->remaining = seconds;
  state->condition = std::move(condition);
  state->sinceFrame = Engine::Current().clock().frameCount;
}

}  // namespace engine
