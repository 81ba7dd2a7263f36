/*
 * Opens a level file into an editing session and writes it back. Opening settles the target file,
 * whether it lies in the shipped folder, and the starting level with its original text; Save later
 * compares against these to choose which text to write.
 */
#include "editor/EditorSession.h"

#include <system_error>

#include "platform/RegularFile.h"
#include "puzzle/LevelLoader.h"

namespace {

bool InFolder(const std::filesystem::path& file, const std::filesystem::path& folder) {
  // Made absolute first, so that a bare file name gets the current folder as its parent.
  // equivalent compares the folders themselves, not their spelling; an error counts as not in the
  // folder.
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::absolute(file, ec).parent_path();
  return !ec && std::filesystem::equivalent(parent, folder, ec) && !ec;
}

std::filesystem::path FirstFreeFile(const std::filesystem::path& folder) {
  for (int number = 0;; ++number) {
    std::filesystem::path file = LevelFilePath(folder, number);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec) && !ec) return file;
  }
}

}  // namespace

bool EditorSession::Save(const std::string& text, std::string& error) {
  std::error_code ec;
  if (!file.parent_path().empty()) std::filesystem::create_directories(file.parent_path(), ec);
  // A new level has no opened text, so it takes the given `text` even while still equal to the
  // default level.
  const bool asOpened = !openedText.empty() && edit.level() == opened;
  if (!engine::ReplaceFile(file, asOpened ? openedText : text, error)) return false;
  // Moves only after a successful write, so a failed save leaves the level unsaved.
  savedRevision = edit.revision();
  return true;
}

std::variant<std::unique_ptr<EditorSession>, std::string> OpenEditorSession(const std::filesystem::path& file,
                                                                           const std::filesystem::path& shippedFolder,
                                                                           const std::filesystem::path& newFolder) {
  auto session = std::make_unique<EditorSession>();
  if (file.empty()) {
    session->file = FirstFreeFile(newFolder);
    return session;
  }
  session->file = file;
  session->shipped = InFolder(file, shippedFolder);
  std::error_code ec;
  // symlink_status: a dangling link is something there, not room for a new file.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
    // Nothing at the path is the new-level case; other errors, such as a denied folder, are
    // refused.
    if (ec && ec != std::errc::no_such_file_or_directory) return file.string() + ": " + ec.message();
    return session;
  }
  std::string text;
  LevelResult loaded = LoadLevelFile(file, &text);
  if (!loaded.ok()) return loaded.error();
  session->opened = *loaded.level();
  session->openedText = std::move(text);
  session->edit = LevelEdit(session->opened);
  return session;
}
