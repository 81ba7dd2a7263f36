/*
 * Runs the game as a child process with one pipe each way and trades a command line for an answer
 * line. The constructor forks and wraps the parent's pipe ends as streams; Send writes, then
 * blocks until a newline or the end of output. A failed exchange goes through Stop, which clears
 * the streams and child id, so later calls return an error at once.
 */
#include "GameProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

GameProcess::GameProcess(const std::filesystem::path& game, const std::vector<std::string>& arguments) {
  int toGame[2], fromGame[2];
  if (pipe(toGame) != 0) return;
  if (pipe(fromGame) != 0) {
    close(toGame[0]);
    close(toGame[1]);
    return;
  }
  std::vector<std::string> words = {game.string(), "--headless", "--stdin"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of `words`, which must stay unchanged until execv.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  child_ = fork();
  if (child_ == 0) {
    dup2(toGame[0], STDIN_FILENO);
    dup2(fromGame[1], STDOUT_FILENO);
    for (int fd : {toGame[0], toGame[1], fromGame[0], fromGame[1]}) close(fd);
    execv(argv[0], argv.data());
    std::perror("tornel_bot: cannot start the game");
    std::_Exit(127);
  }
  // While the parent held the child's write end, reading would not reach end of file after the
  // game exits.
  close(toGame[0]);
  close(fromGame[1]);
  if (child_ < 0) {
    close(toGame[1]);
    close(fromGame[0]);
    return;
  }
  in_ = fdopen(toGame[1], "w");
  out_ = fdopen(fromGame[0], "r");
}

GameProcess::~GameProcess() {
  if (in_ && out_) Send("quit");
  Stop();
}

void GameProcess::Stop() {
  if (in_) std::fclose(in_);
  if (out_) std::fclose(out_);
  in_ = out_ = nullptr;
  if (child_ > 0) {
    int status = 0;
    // Zero means the child is still running: it is told to terminate, then waited for so that no
    // zombie remains.
    if (waitpid(child_, &status, WNOHANG) == 0) {
      kill(child_, SIGTERM);
      waitpid(child_, &status, 0);
    }
  }
  child_ = -1;
}

nlohmann::json GameProcess::Send(const std::string& command) {
  if (!running()) return {{"error", "the game is not running"}};
  std::signal(SIGPIPE, SIG_IGN);  // a game that died answers with an error below, not a signal
  if (std::fprintf(in_, "%s\n", command.c_str()) < 0 || std::fflush(in_) != 0) {
    Stop();
    return {{"error", "the game stopped reading commands"}};
  }
  std::string line;
  for (int c = std::fgetc(out_); c != EOF && c != '\n'; c = std::fgetc(out_)) line += static_cast<char>(c);
  if (line.empty()) {
    Stop();
    return {{"error", "the game ended without answering '" + command + "'"}};
  }
  nlohmann::json answer = nlohmann::json::parse(line, nullptr, false);
  if (answer.is_discarded()) {
    Stop();
    return {{"error", "the game answered '" + command + "' with a line that is not JSON: " + line}};
  }
  return answer;
}
