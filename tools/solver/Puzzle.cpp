#include "Puzzle.h"

#include <algorithm>

#include "puzzle/LevelGeometry.h"

namespace solver {

bool Puzzle::FromLevel(const LevelData& level, Puzzle& out, std::string& why) {
  out = Puzzle{};
  if (level.screws.size() > kMaxScrews) {
    why = "more than " + std::to_string(kMaxScrews) + " screws";
    return false;
  }
  out.challenge = level.ischellengemode;
  if (out.challenge) {
    why = "challenge mode parks screws in free holes instead of boxes: a ChallengePuzzle plays it";
    return false;
  }
  out.openSlots = level.waitingRow.open;
  for (const BoxData& box : level.boxes) {
    const int stars = static_cast<int>(box.starSlots.size());
    out.boxes.push_back({static_cast<int>(box.screwColor), box.capacity - stars, stars});
  }
  std::vector<std::vector<glm::vec2>> outlines;
  for (const BoardData& board : level.boards) outlines.push_back(WorldOutline(board));
  out.boardScrews.resize(level.boards.size());
  for (std::size_t i = 0; i < level.screws.size(); ++i) {
    const ScrewData& s = level.screws[i];
    PuzzleScrew p;
    p.name = s.name;
    p.color = static_cast<int>(s.screwColor);
    p.star = s.IsStar;
    p.board = static_cast<int>(s.board);
    p.ice = s.Isice ? s.iceLayers : 0;
    if (s.Islock) {
      p.lock = static_cast<int>(out.locks.size());
      out.locks.push_back(static_cast<int>(i));
      // The lock toggles once at the start, so an authored false starts closed.
      out.lockClosed.push_back(!s.DefaultLock);
    }
    if (s.isBomb) {
      p.bomb = static_cast<int>(out.bombs.size());
      out.bombs.push_back(static_cast<int>(i));
      out.bombMoves.push_back(s.remainmove);
    }
    if (s.ScrewGoldenLock) p.keyFor = static_cast<int>(*s.ScrewGoldenLock);
    if (s.rope) p.rope = static_cast<int>(*s.rope);
    if (p.ice > 0) out.iced.push_back(static_cast<int>(i));
    const int head = level.boards[s.board].sortingOrder + kScrewHeadOrderAboveBoard;
    for (std::size_t b = 0; b < level.boards.size(); ++b)
      if (b != s.board && level.boards[b].sortingOrder >= head &&
          PolygonNear(outlines[b], s.position, kScrewCoverRadius))
        p.coveredBy.push_back(static_cast<int>(b));
    out.boardScrews[s.board].push_back(static_cast<int>(i));
    out.screws.push_back(std::move(p));
  }
  for (const PuzzleScrew& s : out.screws)
    if (s.keyFor >= 0) out.screws[s.keyFor].goldenLocked = true;
  return true;
}

// Within one puzzle each part has a fixed length, so the bytes need no separators; keys of
// different puzzles must not be mixed. The waiting total is left out because it follows from the
// counts, and the outcome is not part of the key either.
std::string PuzzleState::Key() const {
  std::string key;
  key.reserve(sizeof(taken.bits) + 8 + waiting.size() + ice.size() + lockState.size() + 2 * bombLeft.size() + 32);
  key.append(reinterpret_cast<const char*>(taken.bits.data()), sizeof(taken.bits));
  key.push_back(static_cast<char>(box));
  key.push_back(static_cast<char>(plainIn));
  key.push_back(static_cast<char>(starsIn));
  key.append(reinterpret_cast<const char*>(waiting.data()), waiting.size());
  key.append(reinterpret_cast<const char*>(ice.data()), ice.size());
  key.append(reinterpret_cast<const char*>(lockState.data()), lockState.size());
  key.append(reinterpret_cast<const char*>(bombLeft.data()), bombLeft.size() * sizeof(std::int16_t));
  key.append(reinterpret_cast<const char*>(goldenLocked.bits.data()), sizeof(goldenLocked.bits));
  return key;
}

// Fills the lists in the puzzle's order, which Tap and Tappable rely on when they use one index
// for both. The current box and the counters start at zero.
PuzzleState Start(const Puzzle& puzzle) {
  PuzzleState state;
  for (int i : puzzle.iced) state.ice.push_back(static_cast<std::uint8_t>(puzzle.screws[i].ice));
  for (bool closed : puzzle.lockClosed) state.lockState.push_back(closed ? 1 : 0);
  for (int moves : puzzle.bombMoves) state.bombLeft.push_back(static_cast<std::int16_t>(moves));
  for (std::size_t i = 0; i < puzzle.screws.size(); ++i)
    if (puzzle.screws[i].goldenLocked) state.goldenLocked.add(static_cast<int>(i));
  return state;
}

namespace {

// A board lasts as long as one of its screws is not taken. A board without screws is therefore
// absent from the start and covers nothing.
bool BoardPresent(const Puzzle& puzzle, const PuzzleState& state, int board) {
  return std::any_of(puzzle.boardScrews[board].begin(), puzzle.boardScrews[board].end(),
                     [&](int s) { return !state.taken.has(s); });
}

// Layers are stored only for screws that began with ice, so the screw's place in that list has to
// be found first; others have 0.
int IceLeft(const Puzzle& puzzle, const PuzzleState& state, int screw) {
  const auto at = std::find(puzzle.iced.begin(), puzzle.iced.end(), screw);
  return at == puzzle.iced.end() ? 0 : state.ice[at - puzzle.iced.begin()];
}

// The current box must exist: the caller's loop ends as soon as the last box has closed.
bool BoxFull(const Puzzle& puzzle, const PuzzleState& state) {
  const PuzzleBox& box = puzzle.boxes[state.box];
  return state.plainIn == box.plain && state.starsIn == box.stars;
}

// Into the current box if it takes the screw, else into the waiting row.
void Route(const Puzzle& puzzle, PuzzleState& state, int color, bool star) {
  if (state.box < static_cast<int>(puzzle.boxes.size())) {
    const PuzzleBox& box = puzzle.boxes[state.box];
    if (box.color == color) {
      // Plain and star slots are counted apart, so a star screw does not take a free plain slot
      // even when the colour matches.
      int& in = star ? state.starsIn : state.plainIn;
      if (in < (star ? box.stars : box.plain)) {
        ++in;
        return;
      }
    }
  }
  // Colour 3 is counted at index 6 for plain screws and 7 for stars.
  if (state.waitingTotal < puzzle.openSlots) {
    ++state.waiting[color * 2 + star];
    ++state.waitingTotal;
  }
  // With 5 open slots the fifth waiting screw loses, so at most four can wait while play goes on.
  if (state.waitingTotal >= puzzle.openSlots) state.outcome = Outcome::Lost;
}

// Closes full boxes; each new box pulls the waiting screws of its colour.
void CloseFullBoxes(const Puzzle& puzzle, PuzzleState& state) {
  // Repeats because a new box may be filled at once by waiting screws. With three plain screws of
  // its colour waiting and two plain slots, two move in, one stays, and a box without star slots
  // closes again.
  while (state.outcome == Outcome::Playing && BoxFull(puzzle, state)) {
    ++state.box;
    state.plainIn = state.starsIn = 0;
    if (state.box == static_cast<int>(puzzle.boxes.size())) {
      state.outcome = Outcome::Won;
      return;
    }
    const PuzzleBox& box = puzzle.boxes[state.box];
    for (int star = 0; star < 2; ++star) {
      std::uint8_t& waiting = state.waiting[box.color * 2 + star];
      const int room = star ? box.stars : box.plain;
      const int moved = std::min<int>(waiting, room);
      waiting = static_cast<std::uint8_t>(waiting - moved);
      // The total must shrink together with the counts, since Route decides the loss by the total
      // alone.
      state.waitingTotal -= moved;
      (star ? state.starsIn : state.plainIn) += moved;
    }
  }
}

}  // namespace

// Taps only ever remove screws, so a screw that is once uncovered stays so.
bool Covered(const Puzzle& puzzle, const PuzzleState& state, int screw) {
  for (int board : puzzle.screws[screw].coveredBy)
    if (BoardPresent(puzzle, state, board)) return true;
  return false;
}

namespace {

// The screw's own gates, its rope aside.
bool Free(const Puzzle& puzzle, const PuzzleState& state, int screw) {
  const PuzzleScrew& s = puzzle.screws[screw];
  if (state.taken.has(screw) || state.goldenLocked.has(screw)) return false;
  if (s.lock >= 0 && state.lockState[s.lock] == 1) return false;
  if (s.ice > 0 && IceLeft(puzzle, state, screw) > 0) return false;
  return !Covered(puzzle, state, screw);
}

// The tied screw that goes with this one: none once the rope has gone with both.
int RopePartner(const Puzzle& puzzle, const PuzzleState& state, int screw) {
  const int partner = puzzle.screws[screw].rope;
  return partner >= 0 && !state.taken.has(partner) ? partner : -1;
}

// Taking a screw takes off its open lock and defuses its bomb; its golden key flies to its
// lock, which opens when the key lands, before the next tap.
void TakeOffObstacles(const Puzzle& puzzle, PuzzleState& state, int screw) {
  const PuzzleScrew& s = puzzle.screws[screw];
  if (s.lock >= 0) state.lockState[s.lock] = 2;
  if (s.keyFor >= 0) state.goldenLocked.bits[s.keyFor >> 6] &= ~(std::uint64_t{1} << (s.keyFor & 63));
  if (s.bomb >= 0) state.bombLeft[s.bomb] = -1;
}

}  // namespace

bool Tappable(const Puzzle& puzzle, const PuzzleState& state, int screw) {
  // A rope lifts both of its screws or neither.
  const int partner = RopePartner(puzzle, state, screw);
  return Free(puzzle, state, screw) && (partner < 0 || Free(puzzle, state, partner));
}

std::vector<int> TappableScrews(const Puzzle& puzzle, const PuzzleState& state) {
  std::vector<int> out;
  // A finished level offers no moves. An empty list while still Playing means that the player is
  // stuck.
  if (state.outcome != Outcome::Playing) return out;
  for (int i = 0; i < static_cast<int>(puzzle.screws.size()); ++i)
    if (Tappable(puzzle, state, i)) out.push_back(i);
  return out;
}

// Makes the same test as Route without changing the state. It looks at this screw alone, not at a
// rope partner.
bool GoesToBox(const Puzzle& puzzle, const PuzzleState& state, int screw) {
  if (state.box >= static_cast<int>(puzzle.boxes.size())) return false;
  const PuzzleScrew& s = puzzle.screws[screw];
  const PuzzleBox& box = puzzle.boxes[state.box];
  if (box.color != s.color) return false;
  return s.star ? state.starsIn < box.stars : state.plainIn < box.plain;
}

void Tap(const Puzzle& puzzle, PuzzleState& state, int screw) {
  const PuzzleScrew& s = puzzle.screws[screw];
  const int partner = RopePartner(puzzle, state, screw);
  TakeOffObstacles(puzzle, state, screw);
  if (partner >= 0) TakeOffObstacles(puzzle, state, partner);
  // The per-move passes see the board as it was before this screw left it.
  for (std::size_t k = 0; k < puzzle.iced.size(); ++k)
    if (state.ice[k] > 0 && !Covered(puzzle, state, puzzle.iced[k])) --state.ice[k];
  for (std::size_t k = 0; k < puzzle.locks.size(); ++k)
    if (state.lockState[k] < 2 && !Covered(puzzle, state, puzzle.locks[k])) state.lockState[k] ^= 1;
  for (std::size_t k = 0; k < puzzle.bombs.size(); ++k) {
    if (state.bombLeft[k] < 0 || Covered(puzzle, state, puzzle.bombs[k])) continue;
    // A counter at zero goes off again on each further pass.
    if (state.bombLeft[k] > 0) --state.bombLeft[k];
    if (state.bombLeft[k] == 0) state.outcome = Outcome::Lost;
  }
  state.taken.add(screw);
  if (partner >= 0) state.taken.add(partner);
  if (state.outcome != Outcome::Playing) return;
  Route(puzzle, state, s.color, s.star);
  if (partner >= 0 && state.outcome == Outcome::Playing)
    Route(puzzle, state, puzzle.screws[partner].color, puzzle.screws[partner].star);
  CloseFullBoxes(puzzle, state);
}

}  // namespace solver
