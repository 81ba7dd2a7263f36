#include "Solver.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <unordered_set>

namespace solver {

namespace {

constexpr double kScoreScrews = 30.0;

// Order of trial: taps into the box first, then taps that free the most screws, then
// screws whose box comes soonest.
std::vector<int> OrderedTaps(const Puzzle& puzzle, const PuzzleState& state) {
  std::vector<int> taps = TappableScrews(puzzle, state);
  std::vector<std::pair<int, int>> ranked;
  ranked.reserve(taps.size());
  for (int s : taps) {
    int rank = 0;
    if (GoesToBox(puzzle, state, s)) {
      rank = 0;
    } else {
      // How far ahead the screw's colour is served.
      int ahead = static_cast<int>(puzzle.boxes.size());
      for (int b = state.box + 1; b < static_cast<int>(puzzle.boxes.size()); ++b)
        if (puzzle.boxes[b].color == puzzle.screws[s].color) {
          ahead = b - state.box;
          break;
        }
      rank = 1000 + ahead * 10;
    }
    // The last screw of a board frees what the board covered.
    const int board = puzzle.screws[s].board;
    int left = 0;
    for (int o : puzzle.boardScrews[board]) left += !state.taken.has(o);
    if (left == 1) rank -= 5;
    ranked.push_back({rank, s});
  }
  std::stable_sort(ranked.begin(), ranked.end());
  for (std::size_t i = 0; i < ranked.size(); ++i) taps[i] = ranked[i].second;
  return taps;
}

class Searcher {
 public:
  Searcher(const Puzzle& puzzle, const SearchLimits& limits) : puzzle_(puzzle), limits_(limits) {}

  SearchResult Run() {
    SearchResult result;
    std::vector<int> path;
    const bool won = Dfs(Start(puzzle_), path);
    result.nodes = nodes_;
    result.deadEnds = deadEnds_;
    if (won) result.win = path;
    result.exhausted = !won && !cut_;
    return result;
  }

 private:
  bool Dfs(const PuzzleState& state, std::vector<int>& path) {
    if (state.outcome == Outcome::Won) return true;
    if (state.outcome == Outcome::Lost) {
      ++deadEnds_;
      return false;
    }
    if (!seen_.insert(state.Key()).second) return false;
    if (++nodes_ > limits_.nodes) {
      cut_ = true;
      return false;
    }
    for (int s : OrderedTaps(puzzle_, state)) {
      PuzzleState next = state;
      Tap(puzzle_, next, s);
      path.push_back(s);
      if (Dfs(next, path)) return true;
      path.pop_back();
      if (cut_) return false;
    }
    ++deadEnds_;
    return false;
  }

  const Puzzle& puzzle_;
  const SearchLimits& limits_;
  std::unordered_set<std::string> seen_;
  std::int64_t nodes_ = 0, deadEnds_ = 0;
  bool cut_ = false;
};

}  // namespace

SearchResult Search(const Puzzle& puzzle, int openSlots, const SearchLimits& limits) {
  Puzzle limited = puzzle;
  limited.openSlots = openSlots;
  return Searcher(limited, limits).Run();
}

double WinShare(const Puzzle& puzzle, Player player, int games, std::uint64_t seed) {
  if (games <= 0) return 0;
  std::mt19937_64 random(seed);
  int wins = 0;
  for (int g = 0; g < games; ++g) {
    PuzzleState state = Start(puzzle);
    while (state.outcome == Outcome::Playing) {
      std::vector<int> taps = TappableScrews(puzzle, state);
      if (taps.empty()) break;
      if (player == Player::Greedy) {
        std::vector<int> boxed;
        for (int s : taps)
          if (GoesToBox(puzzle, state, s)) boxed.push_back(s);
        if (!boxed.empty()) taps = std::move(boxed);
      }
      Tap(puzzle, state, taps[std::uniform_int_distribution<std::size_t>(0, taps.size() - 1)(random)]);
    }
    wins += state.outcome == Outcome::Won;
  }
  return static_cast<double>(wins) / games;
}

Difficulty Measure(const Puzzle& puzzle, const SearchLimits& limits, int games, std::uint64_t seed) {
  Difficulty d;
  const SearchResult own = Search(puzzle, puzzle.openSlots, limits);
  d.nodes += own.nodes;
  d.deadEnds = own.deadEnds;
  if (!own.win) {
    d.proven = own.exhausted;
    return d;
  }
  d.solved = true;
  d.solution = *own.win;
  d.slotsNeeded = puzzle.openSlots;
  // Fewer open slots: the least that still wins, and its solution.
  // Each of these searches gets a smaller share of the bound: most fail fast or win fast.
  const SearchLimits share{std::max<std::int64_t>(1000, limits.nodes / 8)};
  for (int slots = 1; slots < puzzle.openSlots; ++slots) {
    const SearchResult fewer = Search(puzzle, slots, share);
    d.nodes += fewer.nodes;
    if (fewer.win) {
      d.slotsNeeded = slots;
      d.solution = *fewer.win;
      break;
    }
  }
  d.winLength = static_cast<int>(d.solution.size());
  d.randomWin = WinShare(puzzle, Player::Random, games, seed);
  d.greedyWin = WinShare(puzzle, Player::Greedy, games, seed + 1);
  // Mostly how often a player who fills the box when they can still loses, plus how
  // little room the waiting row leaves over the least a win needs. On a level longer than
  // kScoreScrews screws the shares are taken per stretch of that many, so that a long
  // level is not hard for its length alone.
  const double stretch = std::min(1.0, kScoreScrews / std::max<double>(1.0, static_cast<double>(puzzle.screws.size())));
  const double greedy = std::pow(d.greedyWin, stretch), random = std::pow(d.randomWin, stretch);
  const double margin = static_cast<double>(puzzle.openSlots - d.slotsNeeded);
  d.score = 70.0 * (1.0 - greedy) + 30.0 * (1.0 - random) - 4.0 * margin + 12.0;
  d.score = std::clamp(d.score, 0.0, 100.0);
  return d;
}

std::string SolutionText(const Puzzle& puzzle, const std::vector<int>& solution) {
  std::string text;
  for (int s : solution) {
    if (!text.empty()) text += ' ';
    text += puzzle.screws[s].name;
  }
  return text;
}

bool Replays(const Puzzle& puzzle, const std::vector<std::string>& names, std::string& why) {
  PuzzleState state = Start(puzzle);
  for (std::size_t k = 0; k < names.size(); ++k) {
    const auto at = std::find_if(puzzle.screws.begin(), puzzle.screws.end(),
                                 [&](const PuzzleScrew& s) { return s.name == names[k]; });
    if (at == puzzle.screws.end()) {
      why = "tap " + std::to_string(k + 1) + ": no screw named " + names[k];
      return false;
    }
    const int s = static_cast<int>(at - puzzle.screws.begin());
    if (state.outcome != Outcome::Playing || !Tappable(puzzle, state, s)) {
      why = "tap " + std::to_string(k + 1) + ": " + names[k] + " cannot be taken then";
      return false;
    }
    Tap(puzzle, state, s);
  }
  if (state.outcome != Outcome::Won) {
    why = state.outcome == Outcome::Lost ? "the taps lose the level" : "the taps leave the level unfinished";
    return false;
  }
  return true;
}

}  // namespace solver
