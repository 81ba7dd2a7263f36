#pragma once
// A bot that plays only as a player can: it taps screws that are uncovered and clicks
// buttons that are reachable (through the automation's `tap-screw` and `click`, which go
// through the game's real input routing), accepts every gift and tutorial and claims every
// win screen. It reads nothing but the state dump.
//
// Until the board changes it takes every other action of a state before one it took
// there already (the state is the dump less its clocks and moving positions), so a popup
// that leads back where it was is not opened again and again. A lost level is played again another way: the last screw it chose where it had a
// choice is not chosen again from that board (a search by retries, as a player learns). It fails, with a description of the
// state, when nothing reachable changes the game (a dead end), or when a level takes more
// actions than its budget.
//
// Tap orders known to win (assets/levels/solutions.txt: "NNN: s0 s3 ...", read by the
// solver's ReadSolutions) are followed after lost tries. A challenge level cannot be lost:
// there the bot follows its known order from the start, pulling each screw out, tapping the
// free hole it goes to ("hole:N") or arming the screwdriver for it ("driver:S"), and after
// each move it waits for the boards to come to rest, as a player watches them swing.

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

class GameProcess;

struct BotOptions {
  int from = 0;                   // the level (from 0) to start at; above 0 the store is set to it,
                                  // with the unlock gifts of the levels before
  int to = 0;                     // the last level to win
  unsigned seed = 1;              // breaks ties between equally good screws
  int actionsPerLevel = 1500;     // budget of actions for one level, retries included
  int carelessTries = 0;          // tries of each level played badly first, to walk the ways of losing
  // Tap orders known to win, by level; after `triesBeforeSolution` lost tries of a level the
  // bot follows its order (a player who looked the level up), still only by reachable taps.
  std::map<int, std::vector<std::string>> solutions;
  int triesBeforeSolution = 3;
  bool verbose = false;           // print every action
  // Fails when more full-screen advertisements (interstitial, app-open) come up; -1: any number.
  int mostFullScreenAds = -1;
};

struct BotResult {
  bool ok = false;
  std::string description;  // what was reached, or why it stopped
  int actions = 0;
};

class PlayerBot {
 public:
  PlayerBot(GameProcess& game, BotOptions options);
  BotResult Play();

  struct Action {
    // Drive: the screwdriver's button, then a tap on the screw `name`.
    enum class Kind { Click, TapScrew, TapPoint, Wait, Drive } kind = Kind::Wait;
    std::string name;  // button or screw
    double x = 0, y = 0;  // TapPoint: the world point; Wait: x is the seconds
    std::string Command() const;
    bool operator<(const Action& other) const { return Command() < other.Command(); }
  };

 private:
  std::vector<Action> Plan(const nlohmann::json& state);
  std::vector<Action> ScrewMoves(const nlohmann::json& state, bool& losing);
  // The next move of a challenge level's known order, or none while it cannot be made.
  std::vector<Action> ChallengeStep(const nlohmann::json& state);
  // Until no board moves and no screw flies or turns out (at most a few seconds).
  void AwaitRest();
  nlohmann::json Run(const Action& action);
  BotResult Fail(const std::string& why, const nlohmann::json& state) const;
  std::string Describe(const nlohmann::json& state) const;

  GameProcess& game_;
  BotOptions options_;
  std::map<std::string, std::map<Action, int>> tried_;  // by state: how often each action was taken from it
  std::map<std::string, std::set<Action>> noEffect_;  // by state: actions that left it as it was
  std::vector<std::string> history_;                  // the last actions and their answers
  std::string restless_;  // the action after which the level did not come to rest, if one did not
  int actions_ = 0;
  int fullScreenAds_ = 0;    // interstitial and app-open advertisements that came up
  bool inFullScreenAd_ = false;
  // Screw moves of this try of the level, and the moves that lost it, by board state.
  struct Choice {
    std::string board;
    Action move;
    std::size_t choices;
  };
  std::vector<Choice> path_;
  std::map<std::string, std::set<Action>> losing_;
  int lossesThisLevel_ = 0;
  std::string board_;  // the board when tried_ was last emptied
  std::set<std::string> boosted_;  // boards where a booster was used: once is enough
  bool challenge_ = false;         // the level played is a challenge level
  int challengeLevel_ = -1;        // the challenge level whose known order is being followed
  std::size_t challengeStep_ = 0;  // and how far into it
  void Backtrack();
};

// The board alone: boxes, waiting row, screws and boards, what a retry starts again.
std::string BoardFingerprint(const nlohmann::json& state);

// The state less what changes on its own (clocks, positions, labels): two dumps with the
// same fingerprint are the same situation for a player.
std::string Fingerprint(const nlohmann::json& state);
