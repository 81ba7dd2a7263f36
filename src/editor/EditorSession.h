#pragma once
// One sitting at the level editor: the level with its edit history, the file it came from
// and goes to, and the live solver. It outlives the editor scene, so a level played from
// the editor comes back with its history. Main thread, apart from the solver's worker.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>

#include "editor/LevelEdit.h"
#include "editor/LiveSolver.h"

struct EditorSession {
  LevelEdit edit;
  std::filesystem::path file;  // where Save writes
  bool shipped = false;        // the file is one of the game's own levels: Save asks twice
  std::uint64_t savedRevision = 0;
  LiveSolver solver;

  // The level as it was opened and the file's text then: a level saved unchanged (or
  // changed back) keeps the file's own bytes, however the file was laid out.
  LevelData opened;
  std::string openedText;

  bool Unsaved() const { return edit.revision() != savedRevision; }
  // Writes the level's text (EditorCheck's, or the file's own while the level is as it was
  // opened) to the file, whole or not at all. False with `error` set when the write fails.
  bool Save(const std::string& text, std::string& error);
};

// Opens `file` for editing: a level the loader accepts is edited as it stands; a path with
// nothing there yet starts a new level that Save will write there; anything else there (a
// file the loader refuses, a folder, a device, a pipe) is refused with the loader's message,
// and nothing is opened. `shippedFolder` holds the game's own levels. An empty `file` starts
// a new level whose file is the first free level_NNN.json of `newFolder`.
std::variant<std::unique_ptr<EditorSession>, std::string> OpenEditorSession(const std::filesystem::path& file,
                                                                           const std::filesystem::path& shippedFolder,
                                                                           const std::filesystem::path& newFolder);
