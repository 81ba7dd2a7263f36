#pragma once
// Where the game's read-only assets are. They are found from the program's own folder, so
// a build tree and an installed copy both work wherever they are put:
//   installed:  <prefix>/bin/tornel   reads <prefix>/share/tornel/ (InstalledAssetFolder();
//                                     a Debian package: games/tornel, share/games/tornel/)
//   build tree: <build>/tornel        reads <build>/assets/ (a link to the source assets)
//                                     and <build>/generated/ (the synthesised sound clips)
// $TORNEL_ASSET_PATH, absolute folders separated by ':', replaces both layouts, e.g. to
// try edited assets with a program built elsewhere. Nothing here writes to a folder.

#include <filesystem>
#include <string_view>
#include <vector>

namespace engine {

// The environment variable that replaces the folders found beside the program.
inline constexpr const char* kAssetPathVariable = "TORNEL_ASSET_PATH";

// The asset folders in the order they are searched, from `searchPath` (the variable's
// value; empty or without an absolute entry: not set) or else from `programFolder`: the
// installed layout when <programFolder>/<InstalledAssetFolder()> is a folder, else the
// build tree's.
// Pure apart from that one folder check; tests call it directly.
std::vector<std::filesystem::path> AssetFoldersFor(std::string_view searchPath,
                                                   const std::filesystem::path& programFolder);

// AssetFoldersFor the environment and the running program's folder. Cheap: reads the
// environment and checks one folder each call, so a changed variable is seen at once.
std::vector<std::filesystem::path> AssetFolders();

// `relative` (a file or folder such as "levels") in the first asset folder holding it; when
// none does, in the first folder, so that a message names where it was looked for.
std::filesystem::path AssetPath(const std::filesystem::path& relative);

// `relative` (a folder such as "sprites") in every asset folder, in search order, for a
// kind of asset looked up file by file: a folder that lacks a file falls through to the
// next.
std::vector<std::filesystem::path> AssetPaths(const std::filesystem::path& relative);

// Where an installed program's assets are, relative to its folder, e.g. "../share/tornel".
std::filesystem::path InstalledAssetFolder();

// The folder of the running program (symbolic links resolved); empty when unknown.
std::filesystem::path ProgramFolder();

}  // namespace engine
