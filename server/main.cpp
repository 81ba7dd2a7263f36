// tornel-server: the game's leaderboard, score upload and feedback server.

#include <CLI/CLI.hpp>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <thread>

#include "Config.h"
#include "HttpServer.h"
#include "Secrets.h"
#include "Service.h"
#include "Storage.h"

using namespace tornel_server;

namespace {

StorageOptions StorageOf(const Config& c) { return {c.database, c.postgres, c.threads}; }

std::string DatabaseName(const Config& c) {
  // The connection string may hold a password: never shown.
  return c.postgres.empty() ? "SQLite " + c.database : "PostgreSQL";
}

int PrintFeedback(const Config& config, std::int64_t limit) {
  Storage storage(StorageOf(config));
  for (const FeedbackEntry& e : storage.RecentFeedback(limit)) {
    const server_records::Json line{{"create_at", e.createdAt}, {"device", LogTag(e.deviceKey)},
                                    {"device_name", e.deviceName}, {"game_name", e.gameName},
                                    {"feedback", e.feedback}};
    std::cout << line.dump() << '\n';
  }
  return 0;
}

int Serve(const Config& config) {
  // The signals go to one watcher thread; the request threads never see them.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  Storage storage(StorageOf(config));
  Service service(storage, config);
  HttpServer game(service, config);
  const int port = game.Bind(config.port);
  if (port < 0) return 1;
  std::unique_ptr<HttpServer> feedback;
  if (config.feedbackPort != 0) {
    feedback = std::make_unique<HttpServer>(service, config, /*feedbackOnly=*/true);
    if (feedback->Bind(config.feedbackPort) < 0) return 1;
  }
  const std::string scheme = config.tlsCert.empty() ? "http" : "https";
  spdlog::info("serving on {}://{}:{} ({}){}", scheme, config.listen, port, DatabaseName(config),
               feedback ? ", feedback also on port " + std::to_string(config.feedbackPort) : "");
  // The first line on standard output names the port, for whoever started the server.
  std::printf("port %d\n", port);
  std::fflush(stdout);

  std::thread watcher([&] {
    int signal = 0;
    sigwait(&signals, &signal);
    spdlog::info("stopping on signal {}", signal);
    game.Stop();
    if (feedback) feedback->Stop();
  });
  std::thread second;
  if (feedback) second = std::thread([&] { feedback->Serve(); });
  game.Serve();
  if (second.joinable()) second.join();
  // A stop from anywhere but the watcher (a failed listener) still ends the watcher.
  pthread_kill(watcher.native_handle(), SIGTERM);
  watcher.join();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Config config;
  CLI::App app{"tornel-server: the Tornel game's leaderboard, score upload and feedback server"};
  app.set_version_flag("--version", std::string("tornel-server ") + TORNEL_VERSION);
  AddOptions(app, config);
  std::int64_t feedbackLimit = 50;
  CLI::App* feedbackCommand = app.add_subcommand("feedback", "print the latest feedback as JSON lines and quit");
  feedbackCommand->fallthrough();  // the database options may follow the command
  feedbackCommand->add_option("--limit", feedbackLimit, "how many")->check(CLI::PositiveNumber)->capture_default_str();
  CLI11_PARSE(app, argc, argv);

  // The log goes to standard error; standard output carries only the port line.
  spdlog::set_default_logger(spdlog::stderr_color_mt("tornel-server"));
  spdlog::set_level(spdlog::level::from_str(config.logLevel));
  if (const std::string problem = Problem(config); !problem.empty()) {
    spdlog::error("{}", problem);
    return 2;
  }
  try {
    return feedbackCommand->parsed() ? PrintFeedback(config, feedbackLimit) : Serve(config);
  } catch (const DatabaseError& e) {
    spdlog::error("cannot use the database ({}): {}", DatabaseName(config), e.what());
    return 1;
  }
}
