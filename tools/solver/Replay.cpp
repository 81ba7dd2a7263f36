#include "Replay.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include <glm/glm.hpp>

#include "Solutions.h"

namespace solver {

namespace {

using Json = nlohmann::json;

// The puzzle's frame: one physics step per frame.
constexpr const char* kStep = "0.02";
constexpr double kPollSeconds = 0.1;
// A player who has waited this long for a screw gives up.
constexpr double kPatienceSeconds = 20.0;
// The hard-level banner shows for 2 s at the start.
constexpr double kBannerSeconds = 2.5;
constexpr double kWinWaitSeconds = 15.0;
constexpr int kRetapLimit = 3;
constexpr double kTurnOutSeconds = 3.0;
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

  // Makes one kept tap; "" when the game took it, else why not.
  std::string Take(const std::string& tap) {
    if (const std::optional<int> hole = FreeHoleOfTap(tap)) return IntoHole(*hole);
    if (const std::optional<std::string> screw = DrivenScrewOfTap(tap)) return Drive(*screw);
    return challenge() ? PullOut(tap) : Lift(tap);
  }

  double seconds() const { return seconds_; }
  int winLevelNo() const { return winLevelNo_; }

 private:
  bool challenge() const { return level_.ischellengemode; }

  // Lets the level come to rest after tapping `what`; "" when it did, else the fault.
  std::string Settle(const std::string& what) {
    if (Do("settle").value("settled", false)) return {};
    return "the level did not come to rest after tapping " + what;
  }

  // A screw lifted into the boxes or the waiting row; a tap that does not take it (a board
  // swung over it just then) is made again.
  std::string Lift(const std::string& name) {
    for (int attempt = 0; attempt < kRetapLimit; ++attempt) {
      if (std::string why = AwaitScrew(name); !why.empty()) return why;
      Do("tap-screw " + name);
      if (std::string why = Settle(name); !why.empty()) return why;
      if (ScrewIn(Do("dump"), name).value("where", "") != "board") {
        Taken(name);
        return {};
      }
    }
    return "the game did not take it";
  }

  // Challenge mode: the screw is pulled out, to wait for the hole tapped next.
  std::string PullOut(const std::string& name) {
    for (int attempt = 0; attempt < kRetapLimit; ++attempt) {
      if (std::string why = AwaitScrew(name); !why.empty()) return why;
      Do("tap-screw " + name);
      if (Do("dump")["present_out"] == name) return {};
    }
    return "the game did not pull it out";
  }

  std::string IntoHole(int hole) {
    if (hole >= static_cast<int>(level_.freeHoles.size())) return "the level has no free hole " + std::to_string(hole);
    const Json out = Do("dump")["present_out"];
    if (out.is_null()) return "no screw is pulled out";
    const glm::vec2 at = level_.freeHoles[hole];
    Do("tap " + std::to_string(at.x) + " " + std::to_string(at.y));
    if (std::string why = Settle("hole " + std::to_string(hole)); !why.empty()) return why;
    const Json screw = ScrewIn(Do("dump"), out.get<std::string>());
    if (screw.is_null() || glm::distance(glm::vec2(screw["x"].get<float>(), screw["y"].get<float>()), at) > kHoleAlignDistance)
      return out.get<std::string>() + " did not go into it";
    return {};
  }

  // The screwdriver, armed by its button, takes the screw out of play.
  std::string Drive(const std::string& name) {
    if (std::string why = AwaitScrew(name); !why.empty()) return why;
    Do("click ScrewDriver");
    Do("tap-screw " + name);
    // It leaves when its turn out ends.
    for (double waited = 0; waited <= kTurnOutSeconds; waited += kPollSeconds) {
      if (!ScrewIn(Do("dump"), name).value("active", true)) return {};
      Do("wait " + std::to_string(kPollSeconds));
    }
    return "the screwdriver did not take it";
  }

  static Json ScrewIn(const Json& state, const std::string& name) {
    for (const Json& s : state["screws"])
      if (s["name"] == name) return s;
    return nullptr;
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

  // Why the screw `name` itself cannot go now, or "".
  static std::string ScrewBlocker(const Json& state, const std::string& name) {
    const Json* screw = nullptr;
    for (const Json& s : state["screws"])
      if (s["name"] == name) screw = &s;
    if (!screw) return "no screw named " + name;
    if ((*screw)["where"] != "board") return name + " is " + (*screw)["where"].get<std::string>();
    if ((*screw)["covered"] == true) return name + " is covered";
    if ((*screw)["ice"] == true) return name + " is frozen";
    if ((*screw)["locked"] == true) return name + " is locked";
    return {};
  }

  // Why `name` cannot be taken now, or "": a rope lifts both of its screws or neither
  // (challenge mode pulls them out one by one).
  std::string Blocker(const Json& state, const std::string& name) const {
    if (std::string why = ScrewBlocker(state, name); !why.empty()) return why;
    for (std::size_t i = 0; i < level_.screws.size() && !challenge(); ++i)
      if (level_.screws[i].name == name && level_.screws[i].rope && !taken_.count(*level_.screws[i].rope))
        if (std::string why = ScrewBlocker(state, level_.screws[*level_.screws[i].rope].name); !why.empty())
          return "its rope's other end: " + why;
    // The obstacles count only uncovered moves: a board falling past one would hide it.
    // A freed board that has come to rest on another stays where it is. In challenge mode
    // any board still swinging or falling may come over a hole or a screw.
    const std::string moving = Moving(state, [&](std::size_t k) { return challenge() || (Emptied(k) && AboveAnObstacle(k)); });
    return moving.empty() ? std::string() : "board " + moving + " is still moving";
  }

  // Notes where each board is; the first active board that `matters` and has moved since
  // the last poll, or "".
  std::string Moving(const Json& state, const std::function<bool(std::size_t)>& matters) const {
    std::string moving;
    for (const Json& b : state["boards"]) {
      const std::string board = b["name"].get<std::string>();
      const glm::vec2 at{b["x"].get<float>(), b["y"].get<float>()};
      const auto last = lastSeen_.find(board);
      const bool moved = last == lastSeen_.end() || glm::distance(last->second, at) > kRestDistance;
      lastSeen_[board] = at;
      if (!b["active"].get<bool>() || !moved || !moving.empty()) continue;
      for (std::size_t k = 0; k < level_.boards.size(); ++k)
        if (level_.boards[k].name == board && matters(k)) moving = board;
    }
    return moving;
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
    player.Do("set-pref LevelNo int " + std::to_string(number));
    player.Do("reload");
    player.Do("wait " + std::to_string(kBannerSeconds));
    for (const std::string& tap : taps) {
      if (std::string why = player.Take(tap); !why.empty()) {
        result.why = "tap " + std::to_string(result.taps + 1) + " (" + tap + "): " + why;
        result.gameSeconds = player.seconds();
        return result;
      }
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
