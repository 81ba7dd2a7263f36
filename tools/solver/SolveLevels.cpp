/*
 * Runs the solver over a range of levels on worker threads and reports the results in order.
 * Workers draw indices from a shared counter, and each fills the result slot of its own index.
 * SolveOne picks the challenge or the ordinary search by the level's mode. The calling thread
 * waits on the done flags one index after another, so a level that finishes early is held back
 * until those before it are reported.
 */
#include "SolveLevels.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "Challenge.h"

namespace solver {

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Needs `out.row` filled by SolveOne. The row stays even when no win is found, marked as not
// measured; `out.taps` is set only on a win.
void SolveChallengeLevel(const LevelData& level, std::int64_t nodes, SolvedLevel& out) {
  out.row->measured = false;
  ChallengePuzzle puzzle;
  std::string why;
  if (!ChallengePuzzle::FromLevel(level, puzzle, why)) {
    out.line = fmt::format("level {:3}: not solved: {}", out.number, why);
    return;
  }
  const Clock::time_point start = Clock::now();
  const ChallengeResult result = SolveChallenge(puzzle, nodes);
  out.ms = MsSince(start);
  if (!result.win) {
    out.line = fmt::format("level {:3}: NOT SOLVED (challenge; {}, {} states)", out.number,
                           result.exhausted ? "no win exists" : "no win found within the bound", result.nodes);
    return;
  }
  out.line = fmt::format(
      "level {:3}: {:3} screws, challenge, {} free holes, moves {}, screwdriver {}, states {}  ({:.1f} ms)", out.number,
      level.screws.size(), level.freeHoles.size(), result.win->size(), result.drivers, result.nodes, out.ms);
  out.taps = ChallengeTaps(puzzle, *result.win);
}

// Also needs `out.row` filled. A level that cannot be turned into a puzzle loses its row, while
// one that was searched without a win keeps it, with its difficulty unsolved.
void SolveOrdinaryLevel(const LevelData& level, std::int64_t nodes, SolvedLevel& out) {
  Puzzle puzzle;
  std::string why;
  if (!Puzzle::FromLevel(level, puzzle, why)) {
    out.line = fmt::format("level {:3}: not solved: {}", out.number, why);
    out.row.reset();
    return;
  }
  const Clock::time_point start = Clock::now();
  // Measure runs several searches, and `nodes` bounds each one rather than their sum: with 400000,
  // each try with fewer slots gets 50000. The state count printed below can therefore exceed the
  // bound.
  out.row->difficulty = Measure(puzzle, {nodes});
  out.ms = MsSince(start);
  const Difficulty& d = out.row->difficulty;
  if (!d.solved) {
    out.line = fmt::format("level {:3}: NOT SOLVED ({}, {} states)", out.number,
                           d.proven ? "no win exists" : "no win found within the bound", d.nodes);
    return;
  }
  out.taps.emplace();
  // The solution holds screw indices, which mean something only within this puzzle; the names are
  // what the solutions file keeps.
  for (int s : d.solution) out.taps->push_back(puzzle.screws[s].name);
  out.line = fmt::format(
      "level {:3}: {:3} screws, slots {}/{}, random {:.2f}, greedy {:.2f}, dead ends {}, taps {}, score {:3.0f}"
      "{}  ({:.1f} ms)",
      out.number, level.screws.size(), d.slotsNeeded, level.waitingRow.open, d.randomWin, d.greedyWin, d.deadEnds,
      d.winLength, d.score, level.ishardlevel ? " hard" : "", out.ms);
}

void SolveOne(const LevelFileResult& entry, std::int64_t nodes, SolvedLevel& out) {
  out.number = entry.number;
  const LevelData* level = entry.result.level();
  if (!level) {
    out.line = entry.result.error();
    return;
  }
  // Filled before either solver runs, because both write through `out.row`. The empty last field
  // is the difficulty, which only the ordinary path fills.
  out.row = LevelRow{entry.number,
                     static_cast<int>(level->screws.size()),
                     static_cast<int>(level->boards.size()),
                     static_cast<int>(level->boxes.size()),
                     ObstacleWords(*level),
                     level->ishardlevel,
                     level->TimerInterval.has_value(),
                     level->waitingRow.open,
                     {}};
  if (level->ischellengemode)
    SolveChallengeLevel(*level, nodes, out);
  else
    SolveOrdinaryLevel(*level, nodes, out);
}

}  // namespace

std::vector<SolvedLevel> SolveLevels(const LevelFolder& levels, const SolveOptions& options,
                                     const std::function<void(const SolvedLevel&)>& report) {
  // These point into `levels`, which stays alive because the workers are joined before this
  // function returns.
  std::vector<const LevelFileResult*> chosen;
  for (const LevelFileResult& entry : levels.levels)
    if (entry.number >= options.from && entry.number <= options.to) chosen.push_back(&entry);
  // Sized in full before any thread starts, so the elements never move while workers write to
  // them.
  std::vector<SolvedLevel> solved(chosen.size());
  std::vector<char> done(chosen.size(), 0);
  std::mutex mutex;
  std::condition_variable finished;
  std::atomic<std::size_t> next{0};

  // Each worker takes the next level not yet taken; the hardest levels are spread over the
  // run, so a plain queue keeps the threads busy to the end.
  const auto work = [&] {
    // fetch_add hands each index to one worker; a worker that draws an index past the end stops.
    for (std::size_t i; (i = next.fetch_add(1)) < chosen.size();) {
      SolveOne(*chosen[i], options.nodes, solved[i]);
      // The result is written before the lock is taken, so whoever sees the flag set under the
      // same mutex also sees the finished result.
      const std::lock_guard lock(mutex);
      done[i] = 1;
      finished.notify_one();
    }
  };
  // The inner max keeps the upper limit at 1 or more when no level was chosen, as clamp needs.
  // With 8 threads and 3 levels, 3 workers start.
  const int threads = std::clamp<int>(options.threads, 1, static_cast<int>(std::max<std::size_t>(1, chosen.size())));
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) workers.emplace_back(work);

  for (std::size_t i = 0; i < chosen.size(); ++i) {
    std::unique_lock lock(mutex);
    finished.wait(lock, [&] { return done[i] != 0; });
    // Released before the report, so that slow printing does not hold up workers setting their
    // flags.
    lock.unlock();
    if (report) report(solved[i]);
  }
  for (std::thread& worker : workers) worker.join();
  return solved;
}

// Unsolved levels get no entry at all, rather than an empty one.
Solutions SolutionsOf(const std::vector<SolvedLevel>& solved) {
  Solutions out;
  for (const SolvedLevel& level : solved)
    if (level.taps) out[level.number] = *level.taps;
  return out;
}

}  // namespace solver
