// How soon the level editor answers an edit of the largest shipped level (the most screws,
// then the most boards): a board moved one grid step, then
//   loader: the loader's rules on the level as written (EditorCheck), on the main thread;
//   solver: the live solver's answer (solvable, slots needed, difficulty, win length), from
//           the moment it is asked on the main thread until the worker's answer is taken,
//           as the editor takes it between frames.
// The goal is an answer within a second of the edit. Medians and the slowest of several
// edits, each of a fresh level revision.

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "editor/EditorCheck.h"
#include "editor/LevelEdit.h"
#include "editor/LiveSolver.h"
#include "platform/Percentile.h"
#include "puzzle/LevelLoader.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kEdits = 9;

double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main() {
  spdlog::set_level(spdlog::level::off);
  const LevelFolder folder = LoadLevelFolder(TORNEL_ASSET_DIR "/levels");
  const LevelFileResult* largest = nullptr;
  for (const LevelFileResult& entry : folder.levels) {
    const LevelData* level = entry.result.level();
    if (!level || level->ischellengemode) continue;
    const LevelData* best = largest ? largest->result.level() : nullptr;
    if (!best || level->screws.size() > best->screws.size() ||
        (level->screws.size() == best->screws.size() && level->boards.size() > best->boards.size()))
      largest = &entry;
  }
  if (!largest) {
    std::printf("no level loaded\n");
    return 1;
  }
  LevelEdit edit(*largest->result.level());
  LiveSolver solver;
  std::vector<double> loader, answer;
  for (int k = 0; k < kEdits; ++k) {
    edit.MoveBoard(0, {k % 2 ? -0.05f : 0.05f, 0.0f});
    const Clock::time_point start = Clock::now();
    const EditorCheck check = CheckLevel(edit.level());
    loader.push_back(Millis(Clock::now() - start));
    if (!check.ok()) {
      std::printf("%s refused after an edit: %s\n", largest->file.filename().c_str(), check.fault->message.c_str());
      return 1;
    }
    const Clock::time_point asked = Clock::now();
    solver.Submit(edit.level(), edit.revision());
    std::optional<SolverAnswer> got;
    while (!(got = solver.Take())) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    answer.push_back(Millis(Clock::now() - asked));
    if (k == 0)
      std::printf("%s: %zu boards, %zu screws; solvable %d, %d slots needed, difficulty %.0f, %d taps\n",
                  largest->file.filename().c_str(), edit.level().boards.size(), edit.level().screws.size(),
                  got->solvable, got->slotsNeeded, got->score, got->winLength);
  }
  std::printf("loader: median %.1f ms, slowest %.1f ms\n", engine::Percentile(loader, 0.5),
              *std::max_element(loader.begin(), loader.end()));
  std::printf("solver: median %.1f ms, slowest %.1f ms (goal: 1000 ms)\n", engine::Percentile(answer, 0.5),
              *std::max_element(answer.begin(), answer.end()));
  return 0;
}
