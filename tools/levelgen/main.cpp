// levelgen: writes levels from parameters and a seed, keeping only those the solver wins,
// that are not trivial, and (with --game) that the game itself plays to the win.
//
//   tornel_levelgen --from N --to M [--out FOLDER] [--game GAME] [--keep N,N,...]
//       levels N to M from the level plan; the winning taps go to FOLDER/solutions.txt
//   tornel_levelgen --file OUT.json --seed S [--screws N --bands N --colours N ...]
//       one level from the given parameters
//
// The same parameters and seed always give the same file.

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>

#include <unistd.h>

#include "Plan.h"
#include "Replay.h"
#include "Solutions.h"
#include "Solver.h"
#include "puzzle/LevelLoader.h"
#include "puzzle/LevelWriter.h"

namespace {

using Clock = std::chrono::steady_clock;

// A player taps, watches the screw fly and looks for the next: seconds per tap, plus a start.
constexpr double kCountdownPerTap = 3.0;
constexpr double kCountdownStart = 30.0;
// A level whose plan no seed of this many meets is tried with one fewer of each obstacle.
constexpr int kAttemptsPerEasing = 1500;

// A generated level with what the solver found out about it. The solution inside the difficulty
// holds indices into the puzzle's screws, so the three belong together and are passed on as one.
struct Candidate {
  LevelData level;
  solver::Puzzle puzzle;
  solver::Difficulty difficulty;
};

// Generates with `seed`; the level as written and read back, and its measures.
std::optional<Candidate> Make(const levelgen::Params& params, std::uint64_t seed, std::string& why) {
  std::optional<LevelData> made = levelgen::Generate(params, seed);
  // A seed can fail to place its plates. That is an ordinary outcome: the plan's loop moves on to
  // the next seed, while the --file mode reports the reason.
  if (!made) {
    why = "the plates did not fit";
    return std::nullopt;
  }
  // The level goes through its text form before it is measured, so the solver judges what a reader
  // of the file gets, and anything the loader refuses is dropped here.
  const LevelResult read = ParseLevel(WriteLevel(*made), "generated");
  if (!read.ok()) {
    why = read.error();
    return std::nullopt;
  }
  // Only the level is known at this point; the two empty members are filled by the calls that
  // follow.
  Candidate c{*read.level(), {}, {}};
  if (!solver::Puzzle::FromLevel(c.level, c.puzzle, why)) return std::nullopt;
  c.difficulty = solver::Measure(c.puzzle);
  // An exhausted search proves there is no win, while one that stopped early only failed to find
  // one. Both are refused, and the reason keeps them apart.
  if (!c.difficulty.solved) {
    why = c.difficulty.proven ? "no win exists" : "no win found";
    return std::nullopt;
  }
  return c;
}

// Replaces a file that is already there. Binary mode keeps line ends as they are in the text, so
// the bytes do not depend on the platform.
bool WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary);
  f << text;
  return static_cast<bool>(f);
}

// Solutions are stored and replayed by screw name, whereas the solver works with indices; the
// order of the taps is kept.
std::vector<std::string> Names(const solver::Puzzle& puzzle, const std::vector<int>& taps) {
  std::vector<std::string> names;
  for (int s : taps) names.push_back(puzzle.screws[s].name);
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  int from = -1, to = -1;
  std::string out = TORNEL_ASSET_DIR "/levels", game, file, keepList;
  std::uint64_t seed = 1;
  levelgen::Params params;
  CLI::App cli{"Writes levels from parameters and a seed, keeping only winnable, non-trivial ones."};
  cli.add_option("--from", from, "First level of the plan to write")->check(CLI::Range(0, 999));
  cli.add_option("--to", to, "Last level of the plan to write")->check(CLI::Range(0, 999));
  cli.add_option("--out", out, "Folder of the level files")->capture_default_str();
  int attempts = 3 * kAttemptsPerEasing;
  int firstAttempt = 0;
  cli.add_option("--first-attempt", firstAttempt, "Start at this attempt (seed) of each level")->check(CLI::Range(0, 100000));
  cli.add_option("--attempts", attempts, "Seeds tried per level of the plan")->capture_default_str();
  cli.add_option("--keep", keepList, "Level numbers not to overwrite, comma-separated");
  cli.add_option("--game", game, "The game program (tornel): each level must also be won in it");
  cli.add_option("--file", file, "Write one level from the parameters below to this file");
  cli.add_option("--seed", seed, "Seed of the one level");
  cli.add_option("--screws", params.screws)->check(CLI::Range(2, 200));
  cli.add_option("--bands", params.bands)->check(CLI::Range(1, 5));
  cli.add_option("--colours", params.colours)->check(CLI::Range(2, 8));
  cli.add_option("--min-capacity", params.minCapacity)->check(CLI::Range(2, 4));
  cli.add_option("--max-capacity", params.maxCapacity)->check(CLI::Range(2, 4));
  cli.add_option("--stars", params.starShare)->check(CLI::Range(0.0, 1.0));
  cli.add_option("--window", params.window)->check(CLI::Range(0.0, 50.0));
  cli.add_option("--open", params.openSlots)->check(CLI::Range(1, 7));
  cli.add_option("--ice", params.ice)->check(CLI::Range(0, 50));
  cli.add_option("--locks", params.locks)->check(CLI::Range(0, 50));
  cli.add_option("--bombs", params.bombs)->check(CLI::Range(0, 50));
  cli.add_option("--keys", params.keys)->check(CLI::Range(0, 50));
  cli.add_option("--rope-pairs", params.ropes)->check(CLI::Range(0, 50));
  cli.add_option("--glass-plates", params.glass)->check(CLI::Range(0, 50));
  cli.add_option("--squares", params.squares, "Share of square plates")->check(CLI::Range(0.0, 1.0));
  cli.add_flag("--dense", params.dense, "Pack plates and screws closer");
  cli.add_flag("--hard", params.hard);
  CLI11_PARSE(cli, argc, argv);
  spdlog::set_level(spdlog::level::off);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // a long run reports each level as it goes

  std::string why;
  if (!file.empty()) {
    const std::optional<Candidate> c = Make(params, seed, why);
    if (!c) {
      std::printf("seed %llu: rejected: %s\n", static_cast<unsigned long long>(seed), why.c_str());
      return 1;
    }
    if (!WriteFile(file, WriteLevel(c->level))) return 1;
    std::printf("%s: %zu screws, slots %d, greedy %.2f, score %.0f\n", file.c_str(), c->level.screws.size(),
                c->difficulty.slotsNeeded, c->difficulty.greedyWin, c->difficulty.score);
    return 0;
  }
  if (from < 0 || to < from) {
    std::printf("give --from and --to, or --file; see --help\n");
    return 2;
  }
  std::set<int> keep;
  for (std::size_t at = 0; at < keepList.size();) {
    const std::size_t comma = std::min(keepList.find(',', at), keepList.size());
    keep.insert(std::stoi(keepList.substr(at, comma - at)));
    at = comma + 1;
  }
  const std::filesystem::path folder(out);
  const std::filesystem::path solutionsFile = folder / solver::kSolutionsFileName;
  solver::Solutions solutions;
  if (std::filesystem::exists(solutionsFile) && !solver::ReadSolutions(solutionsFile, solutions, why)) {
    std::printf("%s\n", why.c_str());
    return 1;
  }
  const Clock::time_point start = Clock::now();
  int candidates = 0, written = 0, failed = 0;
  for (int number = from; number <= to; ++number) {
    if (keep.count(number)) continue;
    bool done = false;
    double bestMiss = 1e9;
    for (int attempt = firstAttempt; attempt < firstAttempt + attempts && !done; ++attempt) {
      const levelgen::LevelPlan plan = levelgen::PlanFor(number, attempt / kAttemptsPerEasing);
      // One seed per level and attempt: a level is made again exactly from its number.
      const std::uint64_t levelSeed = static_cast<std::uint64_t>(number) * 100003u + attempt;
      ++candidates;
      // Attempts sweep the window around the plan's, to find the planned difficulty.
      levelgen::Params params = plan.params;
      params.window *= 0.05 + 0.13 * (attempt % 16);
      std::optional<Candidate> c = Make(params, levelSeed, why);
      if (!c) continue;
      const solver::Difficulty& d = c->difficulty;
      const double miss = std::abs(d.score - plan.targetScore);
      bestMiss = std::min(bestMiss, miss);
      // Trivial: a win needs no waiting slot and nearly every greedy player wins.
      const bool trivial = d.slotsNeeded < plan.minSlots && d.greedyWin > plan.maxGreedyWin;
      if (trivial || miss > plan.tolerance || d.score > plan.ceiling) continue;
      if (plan.timed)
        c->level.TimerInterval = static_cast<float>(
            std::ceil((kCountdownStart + kCountdownPerTap * d.winLength) / 10.0) * 10.0);
      const std::string text = WriteLevel(c->level);
      const std::vector<std::string> taps = Names(c->puzzle, d.solution);
      if (!game.empty()) {
        const std::filesystem::path trial =
            std::filesystem::temp_directory_path() / fmt::format("tornel_levelgen_{}.json", getpid());
        WriteFile(trial, text);
        const solver::ReplayResult played = solver::ReplayInGame(game, {-1, trial}, c->level, taps);
        std::filesystem::remove(trial);
        if (!played.won) {
          std::printf("level %3d: seed %llu won over the rules but not in the game: %s\n", number,
                      static_cast<unsigned long long>(levelSeed), played.why.c_str());
          continue;
        }
      }
      const std::filesystem::path target = folder / fmt::format("level_{:03}.json", number);
      if (!WriteFile(target, text)) {
        std::printf("%s: cannot be written\n", target.c_str());
        return 1;
      }
      solutions[number] = taps;
      done = true;
      ++written;
      std::printf("level %3d: seed %llu, %zu screws, %zu boards, slots %d/%d, greedy %.2f, score %.0f (target %.0f)%s\n",
                  number, static_cast<unsigned long long>(levelSeed), c->level.screws.size(), c->level.boards.size(),
                  d.slotsNeeded, c->level.waitingRow.open, d.greedyWin, d.score, plan.targetScore,
                  plan.params.hard ? " hard" : "");
      std::fflush(stdout);
    }
    if (!done) {
      std::printf("level %3d: NOT WRITTEN: no seed of %d met the plan (closest score off by %.0f)\n", number,
                  attempts, bestMiss);
      ++failed;
    }
    solver::WriteSolutions(solutionsFile, solutions);
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("%d levels written, %d not, from %d candidates in %.1f s (%.1f candidates/s, %.2f levels/s)\n", written,
              failed, candidates, seconds, candidates / seconds, written / seconds);
  return failed == 0 ? 0 : 1;
}
