#pragma once
// Where the game keeps its files, by the XDG base-directory rules: the preference store
// under the data folder, settings under the config folder, logs under the state folder.

#include <filesystem>

namespace engine {

struct Paths {
  std::filesystem::path data;    // $TORNEL_DATA_DIR, else $XDG_DATA_HOME/tornel, else ~/.local/share/tornel
  std::filesystem::path config;  // $XDG_CONFIG_HOME/tornel, else ~/.config/tornel
  std::filesystem::path state;   // $XDG_STATE_HOME/tornel, else ~/.local/state/tornel
  std::filesystem::path store;   // the preference store file (see FromEnvironment)

  // Reads the environment now; creates nothing on disk. The store file is `storeOption`
  // when given (the app's --store), else $TORNEL_STORE, else <data>/prefs.sqlite. An XDG
  // variable that is empty or relative is ignored, as the rules ask.
  static Paths FromEnvironment(const std::filesystem::path& storeOption = {});

  std::filesystem::path SettingsFile() const { return config / "settings.json"; }
  std::filesystem::path LogFile() const { return state / "tornel.log"; }
  // The desktop window's size and fullscreen state (WindowPlacement).
  std::filesystem::path WindowFile() const { return state / "window.json"; }
};

}  // namespace engine
