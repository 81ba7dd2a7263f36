#pragma once
// The solver's answer on the level being edited, worked out on a thread of its own so that
// editing never waits for it: solvable or not, the fewest open waiting slots a win needs,
// the difficulty score and the length of the win (tools/solver's Measure; a challenge
// level, which has no waiting row, gets its own search). Only the newest level asked about
// is worked on: one asked about while another is in the search waits for it, and any asked
// about in between are passed over.
//
// Submit and Take are for the main thread; the search runs on the worker. Destroying this
// waits for a search in progress (each search is bounded by its state limit).

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "puzzle/LevelData.h"

struct SolverAnswer {
  std::uint64_t revision = 0;  // of the level answered
  bool solvable = false;
  bool proven = false;   // not solvable, and every reachable state was searched
  int slotsNeeded = 0;   // fewest open waiting slots a win needs (0 in challenge mode)
  double score = 0;      // difficulty, 0 to 100 (0 in challenge mode)
  int winLength = 0;     // taps of the win found
  std::string why;       // when not solvable: what the search said
};

// One search, on the calling thread.
SolverAnswer SolveForEditor(const LevelData& level, std::uint64_t revision);

class LiveSolver {
 public:
  LiveSolver();
  ~LiveSolver();
  LiveSolver(const LiveSolver&) = delete;
  LiveSolver& operator=(const LiveSolver&) = delete;

  // Asks about `level` as of edit `revision`, replacing any question not yet started.
  void Submit(const LevelData& level, std::uint64_t revision);
  // The newest answer not yet taken.
  std::optional<SolverAnswer> Take();
  // Whether a question is waiting or being worked on.
  bool Busy() const;

 private:
  void Work();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<std::pair<LevelData, std::uint64_t>> question_;
  std::optional<SolverAnswer> answer_;
  bool working_ = false;
  bool stopping_ = false;  // set by the destructor, which then joins the worker
  std::thread worker_;  // last: started once the fields it uses are there
};
