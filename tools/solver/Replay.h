#pragma once
// Plays a level's taps in the real game: the game program runs headless with `--stdin`
// and this side sends it the automation commands a careful player's hands would make. It
// waits, as a player does, until the next screw can be taken (its boards gone, ice broken,
// lock open, key landed, falling boards out of the way), taps it by name, lets the puzzle
// come to rest, and at the end waits for the win, which the game stores as the next
// "LevelNo". In a challenge level it pulls each screw out, taps the free hole it goes to,
// or arms the screwdriver by its button, waiting each time for the boards to come to rest.
// The physics of the swinging boards has the last word.

#include <filesystem>
#include <string>
#include <vector>

#include "puzzle/LevelData.h"

namespace solver {

// What to play: a shipped level by number, or a level file (played as level 0).
struct ReplayTarget {
  int level = -1;
  std::filesystem::path file;
};

struct ReplayResult {
  bool won = false;
  std::string why;  // when not won: the tap that failed and what the game showed
  int taps = 0;     // taps made
  double gameSeconds = 0;
};

// The game program started for replays; commands and answers go through its pipes.
// Not copyable; the program is stopped when this goes.
class GameProcess {
 public:
  explicit GameProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments);
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool running() const { return pid_ > 0; }
  // Sends one command and returns its one-line JSON answer ("" when the program is gone).
  std::string Send(const std::string& line);

 private:
  int pid_ = -1;
  int toGame_ = -1, fromGame_ = -1;
  std::string buffer_;
};

// Replays `taps` (screw names and the challenge taps of Solutions.h) on `level` in the game `program` (the tornel executable).
ReplayResult ReplayInGame(const std::filesystem::path& program, const ReplayTarget& target, const LevelData& level,
                          const std::vector<std::string>& taps);

}  // namespace solver
