#pragma once
// The command line of the game program.

#include <cstdint>
#include <string>

namespace CLI {
class App;
}

struct AppOptions {
  bool headless = false;
  std::int64_t frames = 0;         // 0: no limit
  double seconds = 0;              // 0: no limit
  std::string scene;               // empty: "Gameplay" with --level or --level-file, else "Splash"
  int fps = 60;
  bool noVsync = false;
  float step = 1.0f / 60.0f;
  std::string store;               // empty: the user's data folder (headless: memory only)
  std::string settings;            // empty: the user's config folder
  std::string logLevel;            // empty: the settings' log_level, else info
  std::string screenshot;          // empty: none
  int level = -1;                  // 0 or more: plays that level whatever is stored
  std::string levelFile;           // empty: the shipped levels; else plays this level file
  std::string script;              // empty: none; else a file of automation commands
  bool dump = false;               // print the state after set-up or the script, then exit (headless)
  bool stdinCommands = false;      // take automation commands from standard input (headless)
  std::string editFile;            // with --scene editor: the level file edited (empty: a new one)
};

// Declares every option on `cli`, writing into `options` when parsed.
void AddOptions(CLI::App& cli, AppOptions& options);
