/*
 * Ties each server setting to its command line option and environment variable, then judges the
 * settled result as a whole. The checks on single options run while CLI11 parses; Problem looks at
 * what they cannot see, how the settings fit together, so it belongs after the parse and before a
 * server is started.
 */
#include "Config.h"

#include <CLI/CLI.hpp>

namespace tornel_server {

// CLI11 keeps references to the fields of `c`, so `c` must outlive the parse. The help shows the
// values the fields hold at this call, so their defaults must already be in place.
void AddOptions(CLI::App& app, Config& c) {
  // The empty default name means that no settings file is read unless one is given.
  app.set_config("--config", "", "settings file (TOML or INI: key = value, the long option names)");
  app.add_option("--listen", c.listen, "address to listen on")->envname("TORNEL_SERVER_LISTEN")->capture_default_str();
  // 0 passes the check because HttpServer::Bind takes it as a request for any free port.
  app.add_option("--port", c.port, "port of the game endpoints (0: any free port)")
      ->envname("TORNEL_SERVER_PORT")->check(CLI::Range(0, 65535))->capture_default_str();
  app.add_option("--feedback-port", c.feedbackPort, "port of a second listener for the feedback endpoint alone (0: none)")
      ->envname("TORNEL_SERVER_FEEDBACK_PORT")->check(CLI::Range(0, 65535))->capture_default_str();
  app.add_option("--database", c.database, "SQLite file, created at first start")
      ->envname("TORNEL_SERVER_DATABASE")->capture_default_str();
  app.add_option("--postgres", c.postgres, "PostgreSQL connection string; when set, used instead of --database (secret)")
      ->envname("TORNEL_SERVER_POSTGRES");
  app.add_option("--tls-cert", c.tlsCert, "certificate file (PEM) for HTTPS")->envname("TORNEL_SERVER_TLS_CERT");
  app.add_option("--tls-key", c.tlsKey, "private key file (PEM) for HTTPS")->envname("TORNEL_SERVER_TLS_KEY");
  // No default is captured for the two sessions, so --help does not print them.
  app.add_option("--score-session", c.scoreSession, "session identifier the score upload's cookie or session header carries (secret)")
      ->envname("TORNEL_SERVER_SCORE_SESSION");
  app.add_option("--leaderboard-session", c.leaderboardSession,
                 "session identifier the leaderboard's cookie or session header carries (secret)")
      ->envname("TORNEL_SERVER_LEADERBOARD_SESSION");
  app.add_option("--page-size", c.pageSize, "rows in one leaderboard page")
      ->envname("TORNEL_SERVER_PAGE_SIZE")->check(CLI::Range(1, 200))->capture_default_str();
  app.add_option("--rate", c.ratePerSecond, "requests a second allowed from one client address (0: no limit)")
      ->envname("TORNEL_SERVER_RATE")->check(CLI::NonNegativeNumber)->capture_default_str();
  app.add_option("--burst", c.rateBurst, "requests one client address may send at once")
      ->envname("TORNEL_SERVER_BURST")->check(CLI::PositiveNumber)->capture_default_str();
  app.add_option("--max-score-rise", c.maxScoreRise, "the most a score may rise in one upload (what the levels pay)")
      ->envname("TORNEL_SERVER_MAX_SCORE_RISE")->check(CLI::NonNegativeNumber)->capture_default_str();
  app.add_option("--threads", c.threads, "request threads, each with its own database connection")
      ->envname("TORNEL_SERVER_THREADS")->check(CLI::Range(1, 256))->capture_default_str();
  app.add_option("--cors-origin", c.corsOrigin, "origin of the web game's page, allowed to call from a browser (e.g. https://play.example.org)")
      ->envname("TORNEL_SERVER_CORS_ORIGIN");
  app.add_option("--log-level", c.logLevel, "trace, debug, info, warn or error")
      ->envname("TORNEL_SERVER_LOG_LEVEL")->check(CLI::IsMember({"trace", "debug", "info", "warn", "error"}))
      ->capture_default_str();
}

bool IsLoopback(const std::string& a) { return a == "localhost" || a == "::1" || a.rfind("127.", 0) == 0; }

std::string Problem(const Config& c) {
  // True when exactly one of the two is given. HttpServer chooses HTTPS by the certificate alone,
  // so a key without one would otherwise end in plain HTTP.
  if (c.tlsCert.empty() != c.tlsKey.empty()) return "give both --tls-cert and --tls-key, or neither";
  // After the check above, an empty certificate means that the key is empty too.
  if (c.tlsCert.empty() && !IsLoopback(c.listen))
    return "plain HTTP is served on loopback only: give --tls-cert and --tls-key to listen on " + c.listen;
  if (c.scoreSession.empty() || c.leaderboardSession.empty()) return "the session identifiers must not be empty";
  return {};
}

}  // namespace tornel_server
