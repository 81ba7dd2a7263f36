#pragma once
// The server's settings, from the command line, TORNEL_SERVER_* environment variables or a
// settings file (--config). The sessions and the PostgreSQL connection string are secrets:
// they are never logged, and are best given by the environment or the file.

#include <cstdint>
#include <string>

#include "online/ServerRecords.h"

namespace CLI {
class App;
}

namespace tornel_server {

struct Config {
  std::string listen = "127.0.0.1";
  int port = 8080;
  int feedbackPort = 0;  // a second listener that serves only the feedback path; 0: none
  std::string database = "tornel-server.db";
  std::string postgres;  // set: PostgreSQL instead of the SQLite file
  std::string tlsCert, tlsKey;  // both set: HTTPS
  std::string scoreSession{server_records::kDefaultScoreSession};
  std::string leaderboardSession{server_records::kDefaultLeaderboardSession};
  int pageSize = 20;
  double ratePerSecond = 5;  // per client address; 0: no limit
  double rateBurst = 10;
  std::int64_t maxScoreRise = kShippedLevelsPay;
  int threads = 8;
  std::string logLevel = "info";
  // The origin of the web game's page (scheme, host and port): its browser calls get the
  // CORS answers that let the page read them. Empty: no other origin may.
  std::string corsOrigin;

  // Everything the shipped levels pay when each is won once: no player's lifetime screw
  // total can exceed it, so no upload can rise by more. Counted from assets/levels at build time.
  static constexpr std::int64_t kShippedLevelsPay = TORNEL_SHIPPED_LEVELS_PAY;
};

// Adds the options for `config` to `app`.
void AddOptions(CLI::App& app, Config& config);

// Why `config` cannot serve, or empty. Plain HTTP is served on loopback only.
std::string Problem(const Config& config);

bool IsLoopback(const std::string& address);

}  // namespace tornel_server
