// solver: solves every level of a folder over the puzzle's rules, measures how hard each is,
// and keeps the winning taps beside the levels; or replays the kept taps in the game.
// Challenge levels are solved with the fewest screwdriver uses; they have no difficulty
// measures and stay off the curve.
//
//   tornel_solver [FOLDER]                      solve and measure; print one line per level
//         --write-solutions                     keep the found taps in FOLDER/solutions.txt
//         --docs DIR                            write DIR/difficulty.md and DIR/difficulty.svg
//   tornel_solver --check [FOLDER]              the kept taps win each level over the rules
//   tornel_solver --replay GAME [FOLDER]        the kept taps win each level in the game GAME
//   --from N --to M                             only levels N to M
//   --threads N                                 levels solved side by side (all cores)
//
// Exit status 1 when a level is not won.

#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "Challenge.h"
#include "Curve.h"
#include "Replay.h"
#include "SolveLevels.h"
#include "Solutions.h"
#include "puzzle/LevelLoader.h"

namespace {

using Clock = std::chrono::steady_clock;

// Keeps fractions of a millisecond, so quick levels still add to the total. The steady clock does
// not jump when the system time is changed.
double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder = TORNEL_ASSET_DIR "/levels";
  std::string docs, game;
  bool writeSolutions = false, check = false;
  int from = 0, to = 999;
  std::int64_t nodes = solver::SearchLimits{}.nodes;
  int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  CLI::App cli{"Solves and measures the levels of a folder, or replays their kept solutions."};
  cli.add_option("folder", folder, "The folder of level_NNN.json files")->capture_default_str();
  cli.add_flag("--write-solutions", writeSolutions, "Keep the found taps in FOLDER/solutions.txt");
  cli.add_option("--docs", docs, "Write difficulty.md and difficulty.svg into this folder");
  cli.add_flag("--check", check, "Check the kept taps over the puzzle's rules");
  cli.add_option("--replay", game, "Replay the kept taps in this game program (tornel)");
  cli.add_option("--from", from, "First level")->check(CLI::Range(0, 999));
  cli.add_option("--to", to, "Last level")->check(CLI::Range(0, 999));
  cli.add_option("--nodes", nodes, "States a search may expand")->check(CLI::Range(1000, 100000000));
  cli.add_option("--threads", threads, "Levels solved side by side")->check(CLI::Range(1, 256))->capture_default_str();
  CLI11_PARSE(cli, argc, argv);
  spdlog::set_level(spdlog::level::off);

  const LevelFolder levels = LoadLevelFolder(folder);
  int failures = static_cast<int>(levels.errors.size());
  for (const std::string& error : levels.errors) std::printf("%s\n", error.c_str());
  const std::filesystem::path solutionsFile = std::filesystem::path(folder) / solver::kSolutionsFileName;
  solver::Solutions kept;
  std::string why;
  if ((check || !game.empty()) && !solver::ReadSolutions(solutionsFile, kept, why)) {
    std::printf("%s\n", why.c_str());
    return 1;
  }

  if (check || !game.empty()) {
    for (const LevelFileResult& entry : levels.levels) {
      if (entry.number < from || entry.number > to) continue;
      const LevelData* level = entry.result.level();
      if (!level) {
        std::printf("%s\n", entry.result.error().c_str());
        ++failures;
        continue;
      }
      const auto taps = kept.find(entry.number);
      if (taps == kept.end()) {
        std::printf("level %3d: no taps kept in %s\n", entry.number, solutionsFile.c_str());
        ++failures;
        continue;
      }
      if (check) {
        const bool ok = solver::TapsWinOverTheRules(*level, taps->second, why);
        std::printf("level %3d: %s\n", entry.number, ok ? "won over the rules" : why.c_str());
        failures += !ok;
        continue;
      }
      const solver::ReplayResult played = solver::ReplayInGame(game, {entry.number, {}}, *level, taps->second);
      std::printf("level %3d: %s (%d taps, %.0f s of play)\n", entry.number,
                  played.won ? "won in the game" : played.why.c_str(), played.taps, played.gameSeconds);
      std::fflush(stdout);
      failures += !played.won;
    }
    return failures == 0 ? 0 : 1;
  }

  const Clock::time_point start = Clock::now();
  const std::vector<solver::SolvedLevel> solved =
      solver::SolveLevels(levels, {from, to, nodes, threads}, [](const solver::SolvedLevel& level) {
        std::printf("%s\n", level.line.c_str());
        std::fflush(stdout);
      });
  const double wallMs = MsSince(start);
  std::vector<solver::LevelRow> rows;
  double totalMs = 0, hardestMs = 0;
  int hardest = -1;
  for (const solver::SolvedLevel& level : solved) {
    failures += !level.taps;
    if (level.row) rows.push_back(*level.row);
    totalMs += level.ms;
    if (level.ms > hardestMs) hardestMs = level.ms, hardest = level.number;
  }
  const solver::Solutions found = solver::SolutionsOf(solved);
  std::printf("%zu levels solved in %.0f ms on %d threads (%.0f ms of searching); the slowest, level %d, in %.0f ms\n",
              found.size(), wallMs, threads, totalMs, hardest, hardestMs);
  if (writeSolutions) {
    // Levels outside --from/--to keep their taps.
    solver::Solutions all;
    if (std::filesystem::exists(solutionsFile)) solver::ReadSolutions(solutionsFile, all, why);
    for (auto& [number, taps] : found) all[number] = taps;
    if (!solver::WriteSolutions(solutionsFile, all)) {
      std::printf("%s: cannot be written\n", solutionsFile.c_str());
      ++failures;
    }
  }
  if (!docs.empty()) {
    const std::filesystem::path dir(docs);
    if (!solver::WriteText(dir / "difficulty.md", solver::CurveTable(rows)) ||
        !solver::WriteText(dir / "difficulty.svg", solver::CurveSvg(rows))) {
      std::printf("%s: cannot write the curve there\n", docs.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
