#pragma once
// Keeps the started routines and resumes those whose wait is over, once per frame.

#include <memory>
#include <vector>

#include "platform/Routine.h"
#include "platform/Time.h"

namespace engine {

class RoutineScheduler {
 public:
  ~RoutineScheduler() { Clear(); }

  // Takes `routine` and runs it at once up to its first wait.
  RoutineHandle Start(Component& owner, Routine routine, std::uint64_t frame);
  // Stops a routine; its frame (and the locals in it) are destroyed at once unless it is
  // the routine that is running, which is destroyed when it next suspends.
  void Stop(const RoutineHandle& handle);
  void StopAll(const Component& owner);
  // Resumes every routine whose wait has ended; called once per frame after Update.
  void Tick(const FrameClock& clock);
  void Clear();
  std::size_t count() const { return states_.size(); }

 private:
  void Resume(RoutineState& s);
  static void Kill(RoutineState& s);
  void Sweep();

  std::vector<std::shared_ptr<RoutineState>> states_;
  int ticking_ = 0;
};

}  // namespace engine
