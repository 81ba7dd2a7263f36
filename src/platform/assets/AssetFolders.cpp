/*
 * Works out the asset folders and joins relative paths to them. Absolute entries in the search
 * path win; otherwise the program's folder decides between the installed and the build layout.
 * Nothing is cached, so the list is built anew on each call.
 */
#include "platform/assets/AssetFolders.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <cstdlib>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

bool IsFolder(const fs::path& p) {
  // With an error_code a missing or unreadable path gives false instead of an exception.
  std::error_code ec;
  return fs::is_directory(p, ec);
}

}  // namespace

std::vector<fs::path> AssetFoldersFor(std::string_view searchPath, const fs::path& programFolder) {
  std::vector<fs::path> folders;
  while (!searchPath.empty()) {
    const std::size_t colon = searchPath.find(':');
    // Without a colon, npos takes all that is left. "/a::b" splits into "/a", an empty entry and
    // "b", of which only "/a" is kept.
    const fs::path entry(searchPath.substr(0, colon));
    // A relative entry would depend on where the game was started from.
    if (entry.is_absolute()) folders.push_back(entry);
    searchPath = colon == std::string_view::npos ? std::string_view() : searchPath.substr(colon + 1);
  }
  if (!folders.empty()) return folders;
  if (programFolder.empty()) return folders;
  // Folds ".." by text alone: /usr/bin with ../share/tornel becomes /usr/share/tornel.
  const fs::path installed = (programFolder / InstalledAssetFolder()).lexically_normal();
  if (IsFolder(installed)) return {installed};
  return {programFolder / "assets", programFolder / "generated"};
}

std::vector<fs::path> AssetFolders() {
  const char* searchPath = std::getenv(kAssetPathVariable);
  return AssetFoldersFor(searchPath ? searchPath : "", ProgramFolder());
}

fs::path AssetPath(const fs::path& relative) {
  const std::vector<fs::path> folders = AssetFolders();
  for (const fs::path& folder : folders) {
    std::error_code ec;
    if (fs::exists(folder / relative, ec)) return folder / relative;
  }
  return folders.empty() ? relative : folders.front() / relative;
}

std::vector<fs::path> AssetPaths(const fs::path& relative) {
  std::vector<fs::path> paths = AssetFolders();
  for (fs::path& folder : paths) folder /= relative;
  return paths;
}

fs::path InstalledAssetFolder() { return TORNEL_INSTALLED_ASSETS; }

fs::path ProgramFolder() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  // Copies the text, so SDL's buffer can be freed next.
  fs::path folder(base);
  SDL_free(base);
  // SDL ends the folder with a separator; without it parent_path() is the folder above.
  return folder.has_filename() ? folder : folder.parent_path();
}

}  // namespace engine
