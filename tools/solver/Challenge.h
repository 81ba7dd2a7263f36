#pragma once
// The puzzle of a challenge level as rules, without physics. Nothing goes into boxes: a
// screw is pulled out (one at a time) and tapped into a free hole, and the level is won
// once every board has fallen. The rules follow the game's:
//
// - A screw can be pulled out when no board drawn at or above its head comes within
//   kScrewCoverRadius of it, wherever it stands (on its board or in a free hole). While it
//   is out its hinge still holds what it held.
// - A tap on a free hole then looks, as Hole::IsObjectUnderHole does, for the first board
//   hole (boards in file order, their holes in order) within Hole::kHoleSearchDistance:
//   one lined up within kHoleAlignDistance pins that board there; one that is not sends
//   the screw back (no move); with none the screw is parked and pins nothing.
// - The screwdriver takes a tapped screw out of play, and its pin with it. The game does
//   not count its uses; the search spends as few as it can.
// - A board with no pin left falls away; the level is won when every board has.
//
// Where the physics decides and the rules cannot, the model leaves the move out, so that
// each win it finds is one the game gives as well (the replays have the last word):
// - A board held by one pin swings about it, so its holes and outline may be anywhere
//   within its reach of the pin: a screw or free hole in that reach counts as covered or
//   as having a board hole over it.
// - A screw flying from its pin drags the board it holds; it is not driven through that
//   board's own holes, which would then no longer lie where they were authored.
// - A free hole that holds a screw takes no second one (the game would stack them).
//
// Obstacles (ice, locks, bombs, keys) and ropes are not played in challenge levels.

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/LevelData.h"

namespace solver {

// One move of a challenge level: a screw into a free hole, or the screwdriver on a screw.
struct ChallengeMove {
  int screw = 0;
  int hole = -1;  // the free hole; -1 for the screwdriver
  bool operator==(const ChallengeMove&) const = default;
};

struct ChallengePuzzle {
  struct Screw {
    std::string name;
    int board = 0;
    glm::vec2 spot{0.0f};  // where it stands at the start
    int head = 0;          // its head's drawing order
  };
  struct Board {
    int order = 0;
    std::vector<glm::vec2> outline;  // world
    std::vector<glm::vec2> holes;    // world
  };
  std::vector<Screw> screws;
  std::vector<Board> boards;
  std::vector<glm::vec2> freeHoles;
  float holeRadius = kDefaultHoleRadius;  // of every hole; a touch this near a free hole is the hole's

  // The puzzle of a loaded challenge level. Refuses (false, with `why`) what it does not model.
  static bool FromLevel(const LevelData& level, ChallengePuzzle& out, std::string& why);
};

// Where each screw is and what it holds.
struct ChallengeState {
  static constexpr std::int8_t kOnBoard = -1, kGone = -2;
  std::vector<std::int8_t> place;   // per screw: kOnBoard, kGone or a free hole
  std::vector<std::int16_t> holds;  // per screw: the board it pins, or -1
  int drivers = 0;                  // screwdriver uses so far

  std::string Key() const;
};

ChallengeState Start(const ChallengePuzzle& puzzle);
// The screws pinning each board.
std::vector<int> PinsPerBoard(const ChallengePuzzle& puzzle, const ChallengeState& state);
bool Won(const ChallengePuzzle& puzzle, const ChallengeState& state);
// The moves the rules are sure of now, screwdriver moves last.
std::vector<ChallengeMove> ChallengeMoves(const ChallengePuzzle& puzzle, const ChallengeState& state);
// Plays a move that ChallengeMoves gave.
void Play(const ChallengePuzzle& puzzle, ChallengeState& state, const ChallengeMove& move);

struct ChallengeResult {
  std::optional<std::vector<ChallengeMove>> win;  // the fewest screwdriver uses, then the fewest moves
  int drivers = 0;
  std::int64_t nodes = 0;
  bool exhausted = false;  // no win: every state the rules reach was seen
};

// Breadth-first, once per screwdriver budget from none up, at most `nodes` states each.
ChallengeResult SolveChallenge(const ChallengePuzzle& puzzle, std::int64_t nodes = 400000);

// The taps of the moves (solutions-file tokens, see Solutions.h).
std::vector<std::string> ChallengeTaps(const ChallengePuzzle& puzzle, const std::vector<ChallengeMove>& moves);
// Plays kept taps over the rules; true when each is a move and the level is won.
bool ChallengeReplays(const ChallengePuzzle& puzzle, const std::vector<std::string>& taps, std::string& why);

// The kept taps of any level win it over the solver's rules (those of its kind).
bool TapsWinOverTheRules(const LevelData& level, const std::vector<std::string>& taps, std::string& why);

}  // namespace solver
