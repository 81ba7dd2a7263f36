/*
 * Works out the game's folders from environment variables, falling back to folders under the home
 * directory and, when none is known, under the working directory. FromEnvironment settles the data
 * folder before the store, whose last default lies inside it.
 */
#include "platform/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kGameFolder = "tornel";

fs::path EnvPath(const char* name) {
  // A variable set to an empty text counts as unset, so callers need only test empty().
  const char* v = std::getenv(name);
  return (v && *v) ? fs::path(v) : fs::path();
}

fs::path Home() {
  if (fs::path home = EnvPath("HOME"); !home.empty()) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // getpwuid_r returns 0 with a null found when the user has no entry, so both are tested.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir && *found->pw_dir)
    return found->pw_dir;
  std::error_code ec;
  return fs::current_path(ec);
}

fs::path XdgFolder(const char* variable, const fs::path& homeRelative) {
  fs::path base = EnvPath(variable);
  if (base.empty() || base.is_relative()) base = Home() / homeRelative;
  return base / kGameFolder;
}

}  // namespace

Paths Paths::FromEnvironment(const fs::path& storeOption) {
  Paths p;
  p.data = EnvPath("TORNEL_DATA_DIR");
  if (p.data.empty()) p.data = XdgFolder("XDG_DATA_HOME", ".local/share");
  p.config = XdgFolder("XDG_CONFIG_HOME", ".config");
  p.state = XdgFolder("XDG_STATE_HOME", ".local/state");
  p.store = storeOption;
  if (p.store.empty()) p.store = EnvPath("TORNEL_STORE");
  if (p.store.empty()) p.store = p.data / "prefs.sqlite";
  return p;
}

}  // namespace engine
