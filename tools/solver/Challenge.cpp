/*
 * Turns a challenge level into a pure rules model, searches it for a win, and replays recorded
 * taps against the same rules. FromLevel builds a fixed puzzle, and a small copyable state records
 * where each screw is and which board it pins. ChallengeMoves lists the legal moves for a state
 * and Play applies one; the search and the replay both go through this pair, so they agree on what
 * is legal. Pin counts are derived from the state on demand, never stored, and a board with none
 * counts as fallen.
 */
#include "Challenge.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "Puzzle.h"
#include "Solutions.h"
#include "Solver.h"
#include "puzzle/Hole.h"
#include "puzzle/LevelGeometry.h"

namespace solver {

bool ChallengePuzzle::FromLevel(const LevelData& level, ChallengePuzzle& out, std::string& why) {
  out = ChallengePuzzle{};
  if (!level.ischellengemode) {
    why = "not a challenge level";
    return false;
  }
  // A free hole's index is kept in an std::int8_t, whose largest value is 127, with negative
  // values reserved for kOnBoard and kGone.
  if (level.screws.size() > 127 || level.freeHoles.size() > 127) {
    why = "more than 127 screws or free holes";
    return false;
  }
  for (const ScrewData& s : level.screws)
    if (s.Isice || s.Islock || s.isBomb || s.IsGoldenKey || s.rope) {
      why = "obstacles and ropes in challenge mode are not modelled";
      return false;
    }
  for (const BoardData& b : level.boards) {
    // Outline and holes are converted to world space once, at the authored pose. They stay exact
    // only while at least two pins hold the board; with one pin, only distances from that pin are
    // used.
    Board board{b.sortingOrder, WorldOutline(b), {}};
    for (glm::vec2 hole : b.holes) board.holes.push_back(BoardToWorld(b, hole));
    out.boards.push_back(std::move(board));
  }
  for (const ScrewData& s : level.screws)
    out.screws.push_back({s.name, static_cast<int>(s.board), s.position,
                          level.boards[s.board].sortingOrder + kScrewHeadOrderAboveBoard});
  out.freeHoles = level.freeHoles;
  out.holeRadius = level.holeRadius;
  return true;
}

// The raw bytes of both arrays serve as the key. Their lengths are fixed for a given puzzle, so
// two different states cannot run together into one key. The driver count can be left out because
// it equals the number of kGone entries.
std::string ChallengeState::Key() const {
  std::string key(reinterpret_cast<const char*>(place.data()), place.size());
  key.append(reinterpret_cast<const char*>(holds.data()), holds.size() * sizeof(std::int16_t));
  return key;
}

ChallengeState Start(const ChallengePuzzle& puzzle) {
  ChallengeState state;
  state.place.assign(puzzle.screws.size(), ChallengeState::kOnBoard);
  for (const ChallengePuzzle::Screw& s : puzzle.screws) state.holds.push_back(static_cast<std::int16_t>(s.board));
  return state;
}

std::vector<int> PinsPerBoard(const ChallengePuzzle& puzzle, const ChallengeState& state) {
  std::vector<int> pins(puzzle.boards.size(), 0);
  for (std::int16_t board : state.holds)
    if (board >= 0) ++pins[board];
  return pins;
}

bool Won(const ChallengePuzzle& puzzle, const ChallengeState& state) {
  const std::vector<int> pins = PinsPerBoard(puzzle, state);
  // A board that never had a screw counts as fallen from the start, and a puzzle without boards is
  // won at once.
  return std::all_of(pins.begin(), pins.end(), [](int n) { return n == 0; });
}

namespace {

// For a screw that is gone this would still give its starting spot, so callers rule that case out
// first: CanPullOut returns early, and LonePin looks only at screws that hold a board.
glm::vec2 Where(const ChallengePuzzle& puzzle, const ChallengeState& state, int screw) {
  const std::int8_t place = state.place[screw];
  return place >= 0 ? puzzle.freeHoles[place] : puzzle.screws[screw].spot;
}

// Where the one pin of a board held by one screw is.
glm::vec2 LonePin(const ChallengePuzzle& puzzle, const ChallengeState& state, int board) {
  for (std::size_t s = 0; s < state.holds.size(); ++s)
    if (state.holds[s] == board) return Where(puzzle, state, static_cast<int>(s));
  return {};
}

// How far a board swinging about `pin` reaches.
float Reach(const ChallengePuzzle::Board& board, glm::vec2 pin) {
  // The point of a polygon farthest from any given point is a corner, so checking corners is
  // enough. A pin at (0,0) with its farthest corner at (3,4) gives a reach of 5.
  float reach = 0;
  for (glm::vec2 corner : board.outline) reach = std::max(reach, glm::distance(corner, pin));
  return reach;
}

// Whether a board may be over `at` within `radius`: where it was authored while two pins
// hold it, anywhere in its reach while one does, nowhere once it has fallen.
bool MayCover(const ChallengePuzzle& puzzle, const ChallengeState& state, const std::vector<int>& pins, int board,
              glm::vec2 at, float radius) {
  if (pins[board] == 0) return false;
  const ChallengePuzzle::Board& b = puzzle.boards[board];
  if (pins[board] >= 2) return PolygonNear(b.outline, at, radius);
  const glm::vec2 pin = LonePin(puzzle, state, board);
  return glm::distance(at, pin) <= Reach(b, pin) + radius;
}

bool CanPullOut(const ChallengePuzzle& puzzle, const ChallengeState& state, const std::vector<int>& pins, int screw) {
  if (state.place[screw] == ChallengeState::kGone) return false;
  const glm::vec2 at = Where(puzzle, state, screw);
  // On its board under an empty free hole, the touch goes to the hole.
  if (state.place[screw] == ChallengeState::kOnBoard)
    for (glm::vec2 hole : puzzle.freeHoles)
      if (glm::distance(hole, at) <= puzzle.holeRadius) return false;
  for (std::size_t b = 0; b < puzzle.boards.size(); ++b)
    if (puzzle.boards[b].order >= puzzle.screws[screw].head &&
        MayCover(puzzle, state, pins, static_cast<int>(b), at, kScrewCoverRadius))
      return false;
  return true;
}

// What a tap on free hole `hole` does with `screw` pulled out: the board it pins there (-1:
// none, it is parked), or nullopt when it goes back or the rules cannot tell.
std::optional<int> IntoHole(const ChallengePuzzle& puzzle, const ChallengeState& state, const std::vector<int>& pins,
                            int screw, int hole) {
  const glm::vec2 at = puzzle.freeHoles[hole];
  // Order matters: the first board hole in range decides the outcome, even if a later board has
  // one that is better lined up.
  for (std::size_t b = 0; b < puzzle.boards.size(); ++b) {
    if (pins[b] == 0) continue;
    const ChallengePuzzle::Board& board = puzzle.boards[b];
    if (pins[b] == 1) {
      // Its holes swing on circles about the pin: one that can come near leaves it open.
      const glm::vec2 pin = LonePin(puzzle, state, static_cast<int>(b));
      // The board hole keeps its distance to the pin while swinging, so the difference of the two
      // distances is the closest it can get. With 3.0 for the board hole and 3.2 for the free
      // hole, that is 0.2, compared with kHoleSearchDistance.
      const float out = glm::distance(at, pin);
      for (glm::vec2 h : board.holes)
        if (std::abs(glm::distance(h, pin) - out) <= Hole::kHoleSearchDistance) return std::nullopt;
      continue;
    }
    for (glm::vec2 h : board.holes) {
      const float distance = glm::distance(h, at);
      if (distance > Hole::kHoleSearchDistance) continue;
      // Every hole of a level has its radius, so lined up is near enough.
      if (distance >= kHoleAlignDistance || state.holds[screw] == static_cast<int>(b)) return std::nullopt;
      return static_cast<int>(b);
    }
  }
  // Parking is a real result and differs from nullopt: callers test whether a value is present,
  // not whether it is non-negative.
  return -1;
}

}  // namespace

std::vector<ChallengeMove> ChallengeMoves(const ChallengePuzzle& puzzle, const ChallengeState& state) {
  std::vector<ChallengeMove> moves, drivers;
  const std::vector<int> pins = PinsPerBoard(puzzle, state);
  // Occupancy is rebuilt from the screws' places, so moving a screw frees its old hole with no
  // bookkeeping. A parked screw's own hole is taken too, which rules out a move back into it.
  std::vector<bool> taken(puzzle.freeHoles.size(), false);
  for (std::int8_t place : state.place)
    if (place >= 0) taken[place] = true;
  for (int s = 0; s < static_cast<int>(puzzle.screws.size()); ++s) {
    if (!CanPullOut(puzzle, state, pins, s)) continue;
    for (int h = 0; h < static_cast<int>(puzzle.freeHoles.size()); ++h)
      if (!taken[h] && IntoHole(puzzle, state, pins, s, h)) moves.push_back({s, h});
    drivers.push_back({s, -1});
  }
  moves.insert(moves.end(), drivers.begin(), drivers.end());
  return moves;
}

void Play(const ChallengePuzzle& puzzle, ChallengeState& state, const ChallengeMove& move) {
  if (move.hole < 0) {
    state.place[move.screw] = ChallengeState::kGone;
    state.holds[move.screw] = -1;
    ++state.drivers;
    return;
  }
  // Must run before the state changes: IntoHole judges the tap while the pulled screw still counts
  // as a pin of its old board.
  const std::vector<int> pins = PinsPerBoard(puzzle, state);
  const std::optional<int> pinned = IntoHole(puzzle, state, pins, move.screw, move.hole);
  state.place[move.screw] = static_cast<std::int8_t>(move.hole);
  state.holds[move.screw] = static_cast<std::int16_t>(pinned.value_or(-1));
}

ChallengeResult SolveChallenge(const ChallengePuzzle& puzzle, std::int64_t nodes) {
  // States by screwdriver uses, then by moves: one breadth-first queue per number of uses,
  // each emptied before the next, so that the first win spends the fewest.
  struct Node {
    ChallengeState state;
    int parent;
    ChallengeMove move;
  };
  std::vector<Node> tree{{Start(puzzle), -1, {}}};
  // Each use turns one screw to kGone, and a gone screw cannot be pulled again, so uses range from
  // 0 to the number of screws.
  std::vector<std::deque<int>> queues(puzzle.screws.size() + 1);
  queues[0].push_back(0);
  std::unordered_map<std::string, int> seen{{tree[0].state.Key(), 0}};
  ChallengeResult result;
  bool cut = false;
  for (std::size_t uses = 0; uses < queues.size(); ++uses) {
    while (!queues[uses].empty()) {
      const int at = queues[uses].front();
      queues[uses].pop_front();
      // The win test comes before the node count, so a winning state is accepted even when the
      // limit is already used up.
      if (Won(puzzle, tree[at].state)) {
        std::vector<ChallengeMove> moves;
        for (int n = at; tree[n].parent >= 0; n = tree[n].parent) moves.push_back(tree[n].move);
        std::reverse(moves.begin(), moves.end());
        result.win = std::move(moves);
        result.drivers = static_cast<int>(uses);
        return result;
      }
      // The count runs across all queues together. With a limit of 400000, that many states are
      // expanded and the next one that is not a win ends the whole search.
      if (++result.nodes > nodes) {
        cut = true;
        break;
      }
      for (const ChallengeMove& move : ChallengeMoves(puzzle, tree[at].state)) {
        // The state is copied, and the parent kept as an index, because the push_back below may
        // reallocate the tree and invalidate references into it.
        ChallengeState next = tree[at].state;
        Play(puzzle, next, move);
        // States are marked when queued, not when expanded, so none enters a queue twice. The
        // stored index is the slot the new node is about to take.
        if (!seen.emplace(next.Key(), static_cast<int>(tree.size())).second) continue;
        queues[next.drivers].push_back(static_cast<int>(tree.size()));
        tree.push_back({std::move(next), at, move});
      }
    }
    if (cut) break;
  }
  // Stays false when a win returns early; true means the queues ran empty without reaching the
  // limit.
  result.exhausted = !cut;
  return result;
}

std::vector<std::string> ChallengeTaps(const ChallengePuzzle& puzzle, const std::vector<ChallengeMove>& moves) {
  std::vector<std::string> taps;
  for (const ChallengeMove& m : moves) {
    if (m.hole < 0) {
      taps.push_back(DriverTap(puzzle.screws[m.screw].name));
      continue;
    }
    taps.push_back(puzzle.screws[m.screw].name);
    taps.push_back(FreeHoleTap(m.hole));
  }
  return taps;
}

bool ChallengeReplays(const ChallengePuzzle& puzzle, const std::vector<std::string>& taps, std::string& why) {
  const auto screwNamed = [&](const std::string& name) {
    for (std::size_t i = 0; i < puzzle.screws.size(); ++i)
      if (puzzle.screws[i].name == name) return static_cast<int>(i);
    return -1;
  };
  ChallengeState state = Start(puzzle);
  for (std::size_t k = 0; k < taps.size(); ++k) {
    // Built before k skips the hole's tap, so a message about a pair gives the 1-based position of
    // its screw tap.
    const std::string at = "tap " + std::to_string(k + 1) + ": ";
    std::string name = taps[k];
    int hole = -1;
    if (const std::optional<std::string> driven = DrivenScrewOfTap(name)) {
      name = *driven;
    } else {
      // A tap that is not a screwdriver tap needs a partner, so a screw name at the very end of
      // the list is refused here.
      const std::optional<int> into = k + 1 < taps.size() ? FreeHoleOfTap(taps[k + 1]) : std::nullopt;
      if (!into || *into >= static_cast<int>(puzzle.freeHoles.size())) {
        why = at + name + " is not followed by a free hole of the level";
        return false;
      }
      hole = *into;
      ++k;
    }
    const ChallengeMove move{screwNamed(name), hole};
    if (move.screw < 0) {
      why = at + "no screw named " + name;
      return false;
    }
    const std::vector<ChallengeMove> moves = ChallengeMoves(puzzle, state);
    // Looking the move up in the generated list applies every rule at once, including covered
    // screws and occupied holes, and meets Play's precondition.
    if (std::find(moves.begin(), moves.end(), move) == moves.end()) {
      why = at + (hole < 0 ? DriverTap(name) : name + " " + FreeHoleTap(hole)) + " is no move the rules are sure of then";
      return false;
    }
    Play(puzzle, state, move);
  }
  // An empty tap list reaches this test directly and passes only if no board was pinned at the
  // start.
  if (!Won(puzzle, state)) {
    why = "the taps leave a board pinned";
    return false;
  }
  return true;
}

bool TapsWinOverTheRules(const LevelData& level, const std::vector<std::string>& taps, std::string& why) {
  // Each kind of level has its own model. The && stops at a refused conversion, so why then holds
  // the reason for that refusal.
  if (level.ischellengemode) {
    ChallengePuzzle puzzle;
    return ChallengePuzzle::FromLevel(level, puzzle, why) && ChallengeReplays(puzzle, taps, why);
  }
  Puzzle puzzle;
  return Puzzle::FromLevel(level, puzzle, why) && Replays(puzzle, taps, why);
}

}  // namespace solver
