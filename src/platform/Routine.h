#pragma once
// Timed routines: C++20 coroutines that a component starts and the engine resumes once
// per frame, after Update. Inside a routine:
//
//   co_await Wait(1.0f);            // seconds of game time (follows Time::timeScale)
//   co_await WaitRealtime(0.1f);    // seconds of real time
//   co_await NextFrame();           // resume next frame
//   co_await WaitUntil([&] { return done; });  // checked once per frame
//   co_await OtherRoutine();        // run a nested routine to its end
//
// A wait that starts in a frame is first checked in the next frame, so Wait(0) and
// NextFrame() both resume exactly one frame later.
//
// A condition whose lambda captures anything with a destructor (a string, a shared_ptr,
// a Ref) is named before the co_await, never written inside it: GCC 12 destroys such a
// temporary of a co_await expression twice.
//
//   const auto ready = [self] { return self && self->done; };
//   co_await WaitUntil(ready);

#include "platform/Coroutine.h"
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class Component;
struct RoutineState;

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, Condition };

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    coro::coroutine_handle<> parent;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(h_); }

  // Awaiting a routine from another runs it as a nested step of the caller's routine.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  template <class P>
  coro::coroutine_handle<> await_suspend(coro::coroutine_handle<P> caller) noexcept {
    return Nest(caller, caller.promise().state);
  }
  void await_resume();

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle h) : h_(h) {}
  coro::coroutine_handle<> Nest(coro::coroutine_handle<> caller, RoutineState* state) noexcept;
  Handle h_;
};

// What the scheduler keeps for one started routine.
struct RoutineState {
  Routine root;                      // owns the outermost frame (and through it the nested ones)
  coro::coroutine_handle<> leaf;      // the innermost frame, the one suspended on a wait
  Component* owner = nullptr;
  std::weak_ptr<void> ownerAlive;
  WaitKind wait = WaitKind::None;
  double remaining = 0;              // seconds still to wait
  std::uint64_t sinceFrame = 0;      // frame in which the current wait began
  std::function<bool()> condition;
  bool running = false;              // inside resume(): destruction must wait
  bool stopped = false;
  bool finished = false;
};

// Identifies a started routine; reads as not running once it ended or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool running() const {
    auto s = state_.lock();
    return s && !s->stopped && !s->finished;
  }

 private:
  friend class RoutineScheduler;
  std::weak_ptr<RoutineState> state_;
};

// Awaitable for the four kinds of wait.
struct RoutineWait {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> condition;

  bool await_ready() const { return kind == WaitKind::Condition && condition && condition(); }
  template <class P>
  void await_suspend(coro::coroutine_handle<P> h) {
    Suspend(h, h.promise().state);
  }
  void await_resume() const noexcept {}

 private:
  void Suspend(coro::coroutine_handle<> h, RoutineState* state);
};

inline RoutineWait Wait(double gameSeconds) { return {WaitKind::GameSeconds, gameSeconds, {}}; }
inline RoutineWait WaitRealtime(double realSeconds) { return {WaitKind::RealSeconds, realSeconds, {}}; }
inline RoutineWait NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
inline RoutineWait WaitUntil(std::function<bool()> condition) {
  return {WaitKind::Condition, 0, std::move(condition)};
}

}  // namespace engine
