/*
 * Drives a separate game process through two pipes and plays a list of screw names in it.
 * ReplayInGame starts a GameProcess, wraps it in a Player and, for each name, waits with
 * AwaitScrew, taps, settles and asks OnBoard before Taken records the screw. One line goes out and
 * one line of JSON is read back before the next command, which keeps both sides in step. Between
 * polls Player remembers which screws are gone, where each board was last seen and the game's
 * clock. Errors in Do are thrown and end up in ReplayResult::why.
 */
#include "Replay.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include <glm/glm.hpp>

namespace solver {

namespace {

using Json = nlohmann::json;

// The puzzle's frame: one physics step per frame.
constexpr const char* kStep = "0.02";
// Five physics steps: 0.1 s at 0.02 s each.
constexpr double kPollSeconds = 0.1;
// A player who has waited this long for a screw gives up.
constexpr double kPatienceSeconds = 20.0;
// The hard-level banner shows for 2 s at the start.
constexpr double kBannerSeconds = 2.5;
constexpr double kWinWaitSeconds = 15.0;
constexpr int kRetapLimit = 3;
// A board that moved less than this between two polls is at rest.
constexpr float kRestDistance = 0.005f;

// A pipe may take only part of the text, so the rest is sent from where the last write stopped: of
// 10 bytes with 4 taken, the next write starts at offset 4 with 6 left. A signal that interrupts
// the write is no failure and the write is tried again.
bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

// Each early return leaves pid_ at -1, which running() reports as not started and the destructor
// takes as nothing to close, so the descriptors opened up to then must be closed here.
GameProcess::GameProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
  int in[2], out[2];
  if (pipe(in) != 0) return;
  if (pipe(out) != 0) {
    close(in[0]);
    close(in[1]);
    return;
  }
  std::vector<std::string> argv{program.string()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    close(in[0]);
    close(in[1]);
    close(out[0]);
    close(out[1]);
    // The pointers refer into the strings of `argv`, which must outlive the call, and execv needs
    // the null at the end. It does not search PATH, so `program` has to be a real path.
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    execv(args[0], args.data());
    // _exit and not exit: the child holds a copy of the parent's unflushed output, and exit would
    // flush it into the answer pipe.
    _exit(127);
  }
  close(in[0]);
  // While the parent held this write end too, read() in Send would never see the end of the stream
  // after the game exits.
  close(out[1]);
  if (pid < 0) {
    close(in[1]);
    close(out[0]);
    return;
  }
  pid_ = pid;
  toGame_ = in[1];
  fromGame_ = out[0];
  // Keeps both ends out of programs started later; a copy of the write end held there would keep
  // the game's input open after this side closes it.
  fcntl(toGame_, F_SETFD, FD_CLOEXEC);
  fcntl(fromGame_, F_SETFD, FD_CLOEXEC);
}

GameProcess::~GameProcess() {
  if (pid_ <= 0) return;
  if (WriteAll(toGame_, "quit\n")) {
    close(toGame_);
  } else {
    close(toGame_);
    kill(pid_, SIGTERM);
  }
  // Closed before the wait, so a game blocked on a full answer pipe is released and can exit;
  // waitpid then reaps it so that no zombie is left.
  close(fromGame_);
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
}

std::string GameProcess::Send(const std::string& line) {
  if (pid_ <= 0 || !WriteAll(toGame_, line + "\n")) return {};
  for (;;) {
    const auto end = buffer_.find('\n');
    if (end != std::string::npos) {
      std::string answer = buffer_.substr(0, end);
      // Only the first line is taken. Bytes read past its newline stay in buffer_ and begin the
      // next answer.
      buffer_.erase(0, end + 1);
      return answer;
    }
    char chunk[65536];
    const ssize_t n = read(fromGame_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return {};
    buffer_.append(chunk, static_cast<std::size_t>(n));
  }
}

namespace {

class Player {
 public:
  Player(GameProcess& game, const LevelData& level, int expectedLevelNo)
      : game_(game), level_(level), winLevelNo_(expectedLevelNo) {}

  // Sends a command that must succeed. An empty answer, text that is not JSON and an "error" field
  // each throw, and ReplayInGame turns that into the reason for the failure. The clock moves only
  // when an answer carries "time".
  Json Do(const std::string& line) {
    const std::string answer = game_.Send(line);
    if (answer.empty()) throw std::runtime_error("the game stopped answering at '" + line + "'");
    Json json = Json::parse(answer, nullptr, false);
    if (json.is_discarded()) throw std::runtime_error("the game answered '" + line + "' with no JSON");
    if (json.contains("error")) throw std::runtime_error(line + ": " + json["error"].get<std::string>());
    if (json.contains("time")) seconds_ = json["time"].get<double>();
    return json;
  }

  bool Lost(const Json& state) const {
    for (const Json& popup : state["popups"])
      if (popup == "OutOfSpace") return true;
    return false;
  }
  // Compares the stored number with that of the following level: when level 12 is played, LevelNo
  // starts at 12 and 13 means a win.
  bool Won(const Json& state) const {
    const Json& prefs = state["prefs"];
    return prefs.contains("LevelNo") && prefs["LevelNo"] == winLevelNo_;
  }

  // Waits until `name` can be taken; "" when it can, else what stands in the way.
  std::string AwaitScrew(const std::string& name) {
    std::string why;
    for (double waited = 0; waited <= kPatienceSeconds; waited += kPollSeconds) {
      const Json state = Do("dump");
      if (Lost(state)) return "the level was lost";
      // Looks again at once, without a wait, because this dump is out of date after the press. The
      // turn still counts towards the patience limit, so a popup that keeps coming back cannot
      // hold the loop forever.
      if (DismissPopups(state)) continue;
      why = Blocker(state, name);
      if (why.empty()) return {};
      Do("wait " + std::to_string(kPollSeconds));
    }
    return why + " after " + std::to_string(static_cast<int>(kPatienceSeconds)) + " s";
  }

  // A popup over the board (a guide, a tutorial) is closed as a player closes it: by its
  // button. True when one was pressed.
  bool DismissPopups(const Json& state) {
    for (const Json& popup : state["popups"]) {
      const std::string name = popup.get<std::string>();
      if (name == "OutOfSpace" || name == "CompletePanel") continue;
      // Uses Send and not Do, so a popup that cannot be pressed does not end the replay; the next
      // one is tried instead.
      if (game_.Send("press " + name).find("\"ok\"") != std::string::npos) return true;
    }
    return false;
  }

  void Taken(const std::string& name) {
    for (std::size_t i = 0; i < level_.screws.size(); ++i)
      if (level_.screws[i].name == name) {
        taken_.insert(i);
        // A roped partner is counted as gone along with the tapped screw, or Emptied would still
        // see it holding its board.
        if (level_.screws[i].rope) taken_.insert(*level_.screws[i].rope);
      }
  }

  bool OnBoard(const std::string& name) {
    const Json state = Do("dump");
    for (const Json& s : state["screws"])
      if (s["name"] == name) return s["where"] == "board";
    return false;
  }

  double seconds() const { return seconds_; }
  int winLevelNo() const { return winLevelNo_; }

 private:
  // Why `name` cannot be taken now, or "".
  std::string Blocker(const Json& state, const std::string& name) const {
    const Json* screw = nullptr;
    for (const Json& s : state["screws"])
      if (s["name"] == name) screw = &s;
    if (!screw) return "no screw named " + name;
    if ((*screw)["where"] != "board") return name + " is " + (*screw)["where"].get<std::string>();
    if ((*screw)["covered"] == true) return name + " is covered";
    if ((*screw)["ice"] == true) return name + " is frozen";
    if ((*screw)["locked"] == true) return name + " is locked";
    // The obstacles count only uncovered moves: a board falling past one would hide it.
    // A freed board that has come to rest on another stays where it is.
    std::string falling;
    for (const Json& b : state["boards"]) {
      const std::string board = b["name"].get<std::string>();
      const glm::vec2 at{b["x"].get<float>(), b["y"].get<float>()};
      const auto last = lastSeen_.find(board);
      // A board not seen before counts as moving, so it takes a second poll to tell that it rests.
      const bool moving = last == lastSeen_.end() || glm::distance(last->second, at) > kRestDistance;
      lastSeen_[board] = at;
      // There is no break once a falling board is found: every board's position has to be stored
      // on this poll, or the next one would compare with an older place.
      if (!b["active"].get<bool>() || !moving || !falling.empty()) continue;
      for (std::size_t k = 0; k < level_.boards.size(); ++k)
        if (level_.boards[k].name == board && Emptied(k) && AboveAnObstacle(k)) falling = board;
    }
    return falling.empty() ? std::string() : "board " + falling + " is still falling";
  }

  bool Emptied(std::size_t board) const {
    for (std::size_t i = 0; i < level_.screws.size(); ++i)
      if (level_.screws[i].board == board && !taken_.count(i)) return false;
    return true;
  }

  // Looks for a screw not yet taken, with ice, a lock or a bomb, on a board with a lower
  // sortingOrder. Boards of equal order do not count as above each other.
  bool AboveAnObstacle(std::size_t board) const {
    for (std::size_t i = 0; i < level_.screws.size(); ++i) {
      const ScrewData& s = level_.screws[i];
      if (taken_.count(i) || !(s.Isice || s.Islock || s.isBomb)) continue;
      if (level_.boards[board].sortingOrder > level_.boards[s.board].sortingOrder) return true;
    }
    return false;
  }

  GameProcess& game_;
  const LevelData& level_;
  int winLevelNo_;
  std::set<std::size_t> taken_;
  mutable std::map<std::string, glm::vec2> lastSeen_;  // each board where the last poll saw it
  double seconds_ = 0;
};

}  // namespace

ReplayResult ReplayInGame(const std::filesystem::path& program, const ReplayTarget& target, const LevelData& level,
                          const std::vector<std::string>& taps) {
  ReplayResult result;
  std::vector<std::string> args{"--headless", "--stdin", "--step", kStep, "--log-level", "error"};
  const int number = target.file.empty() ? target.level : 0;
  if (target.file.empty()) {
    args.insert(args.end(), {"--level", std::to_string(target.level)});
  } else {
    args.insert(args.end(), {"--level-file", target.file.string()});
  }
  GameProcess game(program, args);
  if (!game.running()) {
    result.why = "could not start " + program.string();
    return result;
  }
  Player player(game, level, number + 1);
  try {
    // A player who has seen every booster's unlock gift: none covers the board.
    for (const char* gift : {"Ud", "UH", "Ham", "Bx", "Sd"}) player.Do(std::string("set-pref ") + gift + " int 1");
    // Won() compares against this pref, so it must not already hold number + 1, or the first dump
    // after the last tap would pass for a win.
    player.Do("set-pref LevelNo int " + std::to_string(number));
    player.Do("reload");
    player.Do("wait " + std::to_string(kBannerSeconds));
    for (const std::string& name : taps) {
      bool taken = false;
      for (int attempt = 0; attempt < kRetapLimit && !taken; ++attempt) {
        if (std::string why = player.AwaitScrew(name); !why.empty()) {
          result.why = "tap " + std::to_string(result.taps + 1) + " (" + name + "): " + why;
          result.gameSeconds = player.seconds();
          return result;
        }
        player.Do("tap-screw " + name);
        player.Do("settle");
        // The dump decides, not the answer to the tap: a screw still on the board is awaited and
        // tapped again, up to kRetapLimit times.
        taken = !player.OnBoard(name);
      }
      if (!taken) {
        result.why = "tap " + std::to_string(result.taps + 1) + " (" + name + "): the game did not take it";
        result.gameSeconds = player.seconds();
        return result;
      }
      player.Taken(name);
      ++result.taps;
    }
    for (double waited = 0; waited <= kWinWaitSeconds; waited += kPollSeconds) {
      const Json state = player.Do("dump");
      if (player.Won(state)) {
        result.won = true;
        break;
      }
      if (player.Lost(state)) break;
      player.Do("wait " + std::to_string(kPollSeconds));
    }
    if (!result.won) result.why = "every tap was made but the win screen did not come";
  } catch (const std::exception& e) {
    result.why = e.what();
  }
  result.gameSeconds = player.seconds();
  return result;
}

}  // namespace solver
