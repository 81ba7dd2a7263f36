// levelcheck: loads every level_NNN.json of a folder with the game's own loader, has the
// solver look for a win of each level it accepts, and prints one line per level, and each
// refused file with the reason. Exit status 1 when any file was refused or not won, so it
// can gate a commit or a build.
//
//   tornel_levelcheck [FOLDER]     (default: the source tree's assets/levels)

#include <spdlog/spdlog.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "Winnable.h"
#include "puzzle/LevelLoader.h"

int main(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h"))) {
    std::printf("usage: %s [FOLDER]\nChecks every level_NNN.json in FOLDER (default %s/levels) and that the solver "
                "wins it.\n", argv[0],
                TORNEL_ASSET_DIR);
    return argc > 2 ? 2 : 0;
  }
  const std::filesystem::path folder = argc == 2 ? argv[1] : TORNEL_ASSET_DIR "/levels";
  // The errors are printed below; the loader's log lines would say them twice.
  spdlog::set_level(spdlog::level::off);

  const LevelFolder result = LoadLevelFolder(folder);
  int refused = static_cast<int>(result.errors.size());
  for (const std::string& error : result.errors) std::printf("%s\n", error.c_str());
  for (const LevelFileResult& entry : result.levels) {
    if (const LevelData* level = entry.result.level()) {
      const solver::WinCheck win = solver::FindWin(*level);
      if (win.won) {
        std::printf("level %3d: %zu boards, %zu screws, %zu boxes, won in %zu taps\n", entry.number,
                    level->boards.size(), level->screws.size(), level->boxes.size(), win.taps);
      } else {
        const std::filesystem::path label = entry.file.parent_path().filename() / entry.file.filename();
        std::printf("%s: the solver finds no win: %s\n", label.generic_string().c_str(), win.why.c_str());
        ++refused;
      }
    } else {
      std::printf("%s\n", entry.result.error().c_str());
      ++refused;
    }
  }
  std::printf("%zu levels read, %d problems\n", result.levels.size(), refused);
  return refused == 0 ? 0 : 1;
}
