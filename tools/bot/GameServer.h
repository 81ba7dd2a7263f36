#pragma once
// The game server (tornel-server) as a child process for the bot's visits: on a free
// loopback port over a SQLite file in `folder`, stopped with the object.

#include <filesystem>
#include <string>

#include <sys/types.h>

class GameServer {
 public:
  GameServer(const std::filesystem::path& program, const std::filesystem::path& folder);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  bool running() const { return port_ > 0; }
  // "http://127.0.0.1:PORT", the game's game_server_host.
  std::string host() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  pid_t child_ = -1;
  int port_ = -1;
};
