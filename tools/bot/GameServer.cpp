/*
 * Forks the server with a pipe as its standard output and blocks until the port is read from it;
 * the destructor terminates and reaps the child.
 */
#include "GameServer.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

GameServer::GameServer(const std::filesystem::path& program, const std::filesystem::path& folder) {
  int out[2];
  if (pipe(out) != 0) return;
  std::vector<std::string> words = {program.string(), "--port", "0", "--database", (folder / "server.db").string(),
                                    "--log-level", "warn"};
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  child_ = fork();
  if (child_ == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execv(argv[0], argv.data());
    std::perror("tornel_bot: cannot start the game server");
    // Skips flushing stdio buffers copied from the bot, which would print twice.
    std::_Exit(127);
  }
  // With this end still open here, a child dying silently would never give end of file.
  close(out[1]);
  // Its first line is "port N".
  std::FILE* in = child_ > 0 ? fdopen(out[0], "r") : nullptr;
  if (!in || std::fscanf(in, "port %d", &port_) != 1) port_ = -1;
  if (in) std::fclose(in);
  else close(out[0]);
}

GameServer::~GameServer() {
  // Tests child_, not port_: a server that reported no port is stopped too.
  if (child_ <= 0) return;
  kill(child_, SIGTERM);
  int status = 0;
  waitpid(child_, &status, 0);
}
