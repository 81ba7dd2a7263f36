// tornel_bot: plays the game from a fresh store through a range of levels as a player
// would (see PlayerBot.h), driving the game program through its --stdin automation.
// Exit status 0 when every level of the range was won, 1 with a description of the state
// where it stopped (a dead end, or a level it could not win), 2 for bad arguments.
//
//   tornel_bot --game build/release/tornel [--from A] [--to B] [--seed N] [--careless N] [--verbose]
//   tornel_bot --game build/release/tornel --visit all     (or --visit shop --visit ..., see Visits.h)
//   [--server build/release/tornel-server]: the visits talk to their own game server

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "GameProcess.h"
#include "GameServer.h"
#include "PlayerBot.h"
#include "Solutions.h"
#include "Visits.h"

namespace {

// The highest N of level_NNN.json in `folder`, or -1.
int LastLevel(const std::filesystem::path& folder) {
  int last = -1;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() == 14 && name.starts_with("level_") && name.ends_with(".json"))
      last = std::max(last, std::atoi(name.substr(6, 3).c_str()));
  }
  return last;
}

// A new empty folder for the run's store, removed at the end.
struct FreshFolder {
  FreshFolder() {
    std::random_device random;
    path = std::filesystem::temp_directory_path() / ("tornel_bot_" + std::to_string(random()));
    std::filesystem::create_directories(path);
  }
  ~FreshFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

}  // namespace

int main(int argc, char** argv) {
  std::string game;
  std::string levels = TORNEL_ASSET_DIR "/levels";
  BotOptions options;
  options.to = -1;
  CLI::App cli{"Plays Tornel from a fresh store through a range of levels, only as a player can."};
  cli.add_option("--game", game, "The game program")->required()->check(CLI::ExistingFile);
  cli.add_option("--levels", levels, "The level folder, to find the last level")->capture_default_str();
  cli.add_option("--from", options.from, "The first level (from 0); above 0 the store starts there")
      ->check(CLI::Range(0, 999));
  cli.add_option("--to", options.to, "The last level to win (default: the last in the level folder)")
      ->check(CLI::Range(0, 999));
  cli.add_option("--seed", options.seed, "Breaks ties between equally good screws")->capture_default_str();
  cli.add_option("--actions-per-level", options.actionsPerLevel, "Budget of actions for one level")
      ->capture_default_str();
  cli.add_option("--careless", options.carelessTries,
                 "Play the first N tries of each level badly, through the ways a level is lost")
      ->capture_default_str();
  std::string solutions = TORNEL_ASSET_DIR "/levels/solutions.txt";
  cli.add_option("--solutions", solutions, "Tap orders known to win (\"NNN: s0 s3 ...\" lines), followed after "
                                           "--tries-before-solution lost tries of a level")
      ->capture_default_str();
  cli.add_option("--tries-before-solution", options.triesBeforeSolution, "Lost tries before a known order is used")
      ->capture_default_str();
  cli.add_flag("--verbose", options.verbose, "Print every action and its answer");
  std::vector<std::string> visits;
  cli.add_option("--visit", visits, "Instead of playing levels, visit the side screen NAME from the home map (repeatable; "
                                    "\"all\" visits every one)");
  cli.add_option("--most-full-screen-ads", options.mostFullScreenAds,
                 "Stop when more interstitial and app-open advertisements come up (-1: any number)")
      ->capture_default_str();
  std::string server;
  cli.add_option("--server", server, "The game server program, run for the visits")->check(CLI::ExistingFile);
  CLI11_PARSE(cli, argc, argv);
  if (!visits.empty()) {
    FreshFolder store;
    // The game's servers: the bot's own, or an address where none listens, so that a server
    // someone runs on the default port never answers the bot.
    std::unique_ptr<GameServer> own;
    if (!server.empty()) {
      own = std::make_unique<GameServer>(server, store.path);
      if (!own->running()) {
        std::fprintf(stderr, "tornel_bot: cannot start the game server %s\n", server.c_str());
        return 1;
      }
    }
    const std::string host = own ? own->host() : "http://127.0.0.1:1";
    const std::filesystem::path settings = store.path / "settings.json";
    std::ofstream(settings) << nlohmann::json{{"game_server_host", host}, {"feedback_server_host", host}}.dump();
    GameProcess process(game, {"--store", store.path.string(), "--settings", settings.string(), "--log-level", "warn",
                               "--scene", "Home"});
    if (!process.running()) {
      std::fprintf(stderr, "tornel_bot: cannot start %s\n", game.c_str());
      return 1;
    }
    std::string why;
    const bool ok = RunVisits(process, visits, why);
    std::printf("tornel_bot: %s\n", ok ? "every visit done" : ("STOPPED: " + why).c_str());
    return ok ? 0 : 1;
  }
  if (options.to < 0) options.to = LastLevel(levels);
  std::string why;
  if (std::filesystem::exists(solutions) && !solver::ReadSolutions(solutions, options.solutions, why)) {
    std::fprintf(stderr, "tornel_bot: %s\n", why.c_str());
    return 2;
  }
  if (options.to < options.from) {
    std::fprintf(stderr, "tornel_bot: no level from %d to %d; check --from, --to and --levels\n", options.from,
                 options.to);
    return 2;
  }

  FreshFolder store;
  GameProcess process(game, {"--store", store.path.string(), "--log-level", "warn"});
  if (!process.running()) {
    std::fprintf(stderr, "tornel_bot: cannot start %s\n", game.c_str());
    return 1;
  }
  const auto start = std::chrono::steady_clock::now();
  PlayerBot bot(process, options);
  const BotResult result = bot.Play();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("tornel_bot: %s: %s\n  (%d actions, %.1f s)\n", result.ok ? "done" : "STOPPED",
              result.description.c_str(), result.actions, seconds);
  return result.ok ? 0 : 1;
}
