#pragma once
// The game as a child process driven through its `--headless --stdin` automation: one
// command a line in, one line of JSON out. The child's standard error is the bot's.

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <sys/types.h>

class GameProcess {
 public:
  // Starts `game` with `--headless --stdin` and `arguments`. Check running() after.
  GameProcess(const std::filesystem::path& game, const std::vector<std::string>& arguments);
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool running() const { return child_ > 0 && in_ && out_; }

  // Sends one command and reads its answer. An answer that is not JSON, or a game that
  // ended, gives {"error": "..."} and stops the process.
  nlohmann::json Send(const std::string& command);

 private:
  void Stop();

  pid_t child_ = -1;
  std::FILE* in_ = nullptr;   // the game's standard input
  std::FILE* out_ = nullptr;  // the game's standard output
};
