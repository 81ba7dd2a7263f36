/*
 * Binds each command-line option to a field of the caller's AppOptions, so that parsing `cli`
 * later writes straight into it; the struct must therefore still be alive when the parse runs. A
 * field whose option is not given keeps the value the struct started with. Checks refuse
 * out-of-range values and clashing pairs during the parse.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

void AddOptions(CLI::App& cli, AppOptions& o) {
  // TORNEL_VERSION has to be a string literal, since it is joined to "tornel " at compile time.
  cli.set_version_flag("--version", "tornel " TORNEL_VERSION);
  // The manual page is written from this text, so it says where the game keeps its files.
  cli.footer(
      "Files:\n"
      "  ~/.local/share/tornel/prefs.sqlite  the player's progress ($XDG_DATA_HOME/tornel)\n"
      "  ~/.config/tornel/settings.json      settings ($XDG_CONFIG_HOME/tornel)\n"
      "  ~/.local/state/tornel/tornel.log    the log ($XDG_STATE_HOME/tornel)\n"
      "\n"
      "Environment:\n"
      "  TORNEL_STORE, TORNEL_DATA_DIR       the store file, or the whole data folder\n"
      "  TORNEL_SETTING_<KEY>                any setting, e.g. TORNEL_SETTING_LOG_LEVEL=debug\n"
      "  TORNEL_ASSET_PATH                   asset folders to read instead of the installed ones\n"
      "                                      (absolute, separated by ':')");
  // The pointer is kept for --screenshot below, which cannot go with a run that has no window.
  auto* headless = cli.add_flag("--headless", o.headless,
                                "Run with no window and no sound on a fixed time step, as fast as possible");
  // Negative counts are refused, which leaves 0 as the one way to ask for no limit.
  cli.add_option("--frames", o.frames, "Stop after N frames (0: no limit)")
      ->check(CLI::Range(std::int64_t{0}, std::int64_t{1'000'000'000'000}));
  // At the default step of 1/60, `--headless --seconds 2` stops after about 120 frames, however
  // quickly they run.
  cli.add_option("--seconds", o.seconds,
                 "Stop after S seconds: game seconds when headless, wall-clock seconds with a window (0: no limit)")
      ->check(CLI::Range(0.0, 1e9));
  cli.add_option("--scene", o.scene,
                 "The scene to start in (default: Splash, or Gameplay with --level or --level-file; "
                 "editor: the level editor)");
  // With no leading dashes in its name this is a positional argument: the bare path on the command
  // line.
  cli.add_option("LEVEL_FILE", o.editFile,
                 "With --scene editor: the level file to edit, made on the first save when missing (default: the "
                 "next free level_NNN.json of the data folder's editor folder)");
  // capture_default_str copies the field's present value (60) into the help text, so `o` must
  // still hold its defaults here.
  cli.add_option("--fps", o.fps, "Target frame rate with vsync off (0: uncapped)")
      ->check(CLI::Range(0, 1000))
      ->capture_default_str();
  cli.add_flag("--no-vsync", o.noVsync, "Do not wait for the display's refresh; cap to --fps instead");
  // The lower bound keeps the step above zero; with a zero step game time would stand still and a
  // headless --seconds limit would never be reached.
  cli.add_option("--step", o.step, "Frame length in seconds when headless")
      ->check(CLI::Range(1e-4, 1.0))
      ->capture_default_str();
  cli.add_option("--store", o.store,
                 "Preference store file (an existing file, or a name ending in .sqlite), else a folder to keep "
                 "prefs.sqlite in, created when missing (default: the user's data folder; headless: kept in memory)");
  cli.add_option("--settings", o.settings, "Settings file (default: settings.json in the user's config folder)");
  // The match is case-sensitive, so "Debug" is refused. When the option is absent the field stays
  // empty, which StartServices reads as "use the setting".
  cli.add_option("--log-level", o.logLevel, "Log level (default: the log_level setting, else info)")
      ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "critical", "off"}));
  cli.add_option("--screenshot", o.screenshot, "Save a PNG of the window after the last frame")
      ->excludes(headless);
  // The range keeps out -1, the field's initial value, which stands for no level chosen.
  auto* level = cli.add_option("--level", o.level, "Play level N (from 0) whatever the store holds")
                    ->check(CLI::Range(0, 999));
  // Exclusion works both ways in CLI11: giving both options is a parse error in either order.
  cli.add_option("--level-file", o.levelFile, "Play this level file (refused with the loader's message when bad)")
      ->excludes(level);
  // A missing file, or a folder, is refused while parsing.
  cli.add_option("--script", o.script, "Play a file of automation commands (see README) after set-up")
      ->check(CLI::ExistingFile);
  // Kept for --stdin below: a dump ends the run, so no commands could follow it.
  auto* dump = cli.add_flag("--dump", o.dump, "Print the state as JSON after set-up or the script, then exit (headless)");
  cli.add_flag("--stdin", o.stdinCommands,
               "Take automation commands from standard input, one per line, each answered by one line of JSON "
               "(headless)")
      ->excludes(dump);
}
