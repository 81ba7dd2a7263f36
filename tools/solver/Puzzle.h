#pragma once
// The puzzle of one level as rules, without physics: which boards cover which screws, the
// boxes in serving order, the waiting row, and the obstacles, with the moves the game
// allows. It follows the game's own rules:
//
// - A screw can be tapped when no board that still holds a screw, drawn at or above its
//   head, comes within kScrewCoverRadius of it (boards stay where they were authored while
//   pinned; a board whose last screw is gone has fallen away), and it is not frozen,
//   behind a closed lock or golden-locked.
// - A rope lifts both of its screws or neither: a screw whose rope partner fails those
//   gates cannot be tapped either.
// - A tap that passes those gates is a move: the open locks of the tapped screw and its
//   rope partner come off, their golden keys open their lock screws, their bombs are
//   defused, then every uncovered frozen screw loses one ice layer, every uncovered lock
//   toggles and every uncovered bomb counts down (at zero the level is lost). Coverage
//   during the pass is that of the board before the tapped screw leaves it.
// - The screw, then its rope partner, is routed: into the current box when the colour
//   matches and a slot of its kind (star or plain) is free, otherwise into the waiting
//   row; filling the row's last open slot loses the level.
// - A board goes when its last screw goes: a plain one falls away, a glass one breaks
//   where it hangs; either way it covers nothing more.
// - A full box closes; the next box pulls the waiting screws of its colour into its slots
//   (those that do not fit go back to the row); that may fill and close it in turn. The
//   level is won when the last box closes.
//
// Taps on screws already in a box or the waiting row also count as moves in the game;
// the model leaves them out, so its wins are wins a player gets without them.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/LevelData.h"

namespace solver {

inline constexpr int kMaxScrews = 256;

// One screw, as the rules see it. Obstacle fields are 0 / -1 when the screw has none.
struct PuzzleScrew {
  std::string name;
  int color = 0;
  bool star = false;
  int board = 0;
  int ice = 0;          // ice layers at the start
  int lock = -1;        // index into Puzzle::locks, or -1
  int bomb = -1;        // index into Puzzle::bombs, or -1
  int keyFor = -1;      // the screw this screw's golden key opens, or -1
  int rope = -1;        // the rope partner, or -1
  bool goldenLocked = false;
  std::vector<int> coveredBy;  // boards drawn above this screw that come near it
};

struct PuzzleBox {
  int color = 0;
  int plain = 0;  // plain slots
  int stars = 0;  // star slots
};

struct Puzzle {
  std::vector<PuzzleScrew> screws;
  std::vector<std::vector<int>> boardScrews;  // the screws pinning each board
  std::vector<PuzzleBox> boxes;
  int openSlots = 5;
  std::vector<int> iced;         // screws with ice
  std::vector<int> locks;        // screw of each lock
  std::vector<bool> lockClosed;  // each lock's state after its toggle at the start
  std::vector<int> bombs;        // screw of each bomb
  std::vector<int> bombMoves;    // each bomb's counter at the start
  bool challenge = false;        // challenge mode: refused here, played by ChallengePuzzle

  // The puzzle of a loaded level. Refuses (returns false, with `why`) what it cannot model.
  static bool FromLevel(const LevelData& level, Puzzle& out, std::string& why);
};

// A set of screws, one bit each.
struct ScrewSet {
  std::array<std::uint64_t, kMaxScrews / 64> bits{};
  bool has(int i) const { return (bits[i >> 6] >> (i & 63)) & 1u; }
  void add(int i) { bits[i >> 6] |= std::uint64_t{1} << (i & 63); }
  bool operator==(const ScrewSet&) const = default;
};

enum class Outcome : std::uint8_t { Playing, Won, Lost };

// Everything that changes during play. Waiting screws are counted by colour and kind,
// since screws of one colour and kind are alike to the boxes.
struct PuzzleState {
  ScrewSet taken;  // screws that have left the boards
  int box = 0;     // index of the current box
  int plainIn = 0, starsIn = 0;
  std::array<std::uint8_t, 2 * kScrewColorCount> waiting{};  // [color * 2 + star]
  int waitingTotal = 0;
  std::vector<std::uint8_t> ice;     // layers left, per Puzzle::iced
  std::vector<std::uint8_t> lockState;  // per lock: 0 open, 1 closed, 2 taken off
  std::vector<std::int16_t> bombLeft;   // per bomb; below 0 once defused
  ScrewSet goldenLocked;
  Outcome outcome = Outcome::Playing;

  // A compact key of the state, for sets of visited states.
  std::string Key() const;
};

// The state at the start of the level.
PuzzleState Start(const Puzzle& puzzle);
// Whether the screw still has a board holding a screw above it.
bool Covered(const Puzzle& puzzle, const PuzzleState& state, int screw);
// Whether a tap on the screw is a move now.
bool Tappable(const Puzzle& puzzle, const PuzzleState& state, int screw);
// The screws a tap would move now, in screw order.
std::vector<int> TappableScrews(const Puzzle& puzzle, const PuzzleState& state);
// Plays a tap on a tappable screw.
void Tap(const Puzzle& puzzle, PuzzleState& state, int screw);
// Whether routing the screw now would put it straight into the current box.
bool GoesToBox(const Puzzle& puzzle, const PuzzleState& state, int screw);

}  // namespace solver
