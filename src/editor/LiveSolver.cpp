/*
 * Runs the solver on one worker thread, with room for one waiting question and one untaken answer,
 * both guarded by mutex_. Submit fills the question and wakes Work, which searches and leaves the
 * answer for Take.
 */
#include "editor/LiveSolver.h"

#include <utility>

#include "Challenge.h"
#include "Solver.h"

SolverAnswer SolveForEditor(const LevelData& level, std::uint64_t revision) {
  SolverAnswer answer;
  answer.revision = revision;
  if (level.ischellengemode) {
    solver::ChallengePuzzle puzzle;
    // A level the solver cannot model returns here unsolvable and unproven, with the reason in
    // why.
    if (!solver::ChallengePuzzle::FromLevel(level, puzzle, answer.why)) return answer;
    const solver::ChallengeResult result = solver::SolveChallenge(puzzle);
    answer.solvable = result.win.has_value();
    answer.proven = result.exhausted;
    if (result.win) answer.winLength = static_cast<int>(result.win->size());
    else answer.why = result.exhausted ? "no win exists" : "no win found within the search's bound";
    return answer;
  }
  solver::Puzzle puzzle;
  if (!solver::Puzzle::FromLevel(level, puzzle, answer.why)) return answer;
  const solver::Difficulty d = solver::Measure(puzzle);
  answer.solvable = d.solved;
  answer.proven = d.proven;
  answer.slotsNeeded = d.slotsNeeded;
  answer.score = d.score;
  answer.winLength = d.winLength;
  if (!d.solved) answer.why = d.proven ? "no win exists" : "no win found within the search's bound";
  return answer;
}

LiveSolver::LiveSolver() : worker_([this] { Work(); }) {}

LiveSolver::~LiveSolver() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so the worker cannot test for it, miss the wake-up and then sleep
    // forever.
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void LiveSolver::Submit(const LevelData& level, std::uint64_t revision) {
  {
    std::lock_guard lock(mutex_);
    // Stores a copy, so later edits never touch the level being searched.
    question_.emplace(level, revision);
  }
  wake_.notify_one();
}

std::optional<SolverAnswer> LiveSolver::Take() {
  std::lock_guard lock(mutex_);
  return std::exchange(answer_, std::nullopt);
}

bool LiveSolver::Busy() const {
  std::lock_guard lock(mutex_);
  return working_ || question_.has_value();
}

void LiveSolver::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    // The condition is tested before sleeping, so a question submitted earlier is not missed.
    wake_.wait(lock, [this] { return stopping_ || question_.has_value(); });
    if (stopping_) return;
    auto [level, revision] = std::move(*question_);
    question_.reset();
    working_ = true;
    // Released during the search, so Submit and Take do not wait for it.
    lock.unlock();
    SolverAnswer answer = SolveForEditor(level, revision);
    lock.lock();
    working_ = false;
    answer_ = std::move(answer);
  }
}
