#pragma once
// The level editor, "editor" (`tornel --scene editor [LEVEL_FILE]`): the level on the
// board area between its panels, edited by mouse and keys, checked live by the loader's
// rules and the solver, saved as the file the game loads, and played in the level scene,
// which comes back here with the edit history kept.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "editor/EditorSession.h"
#include "platform/Scene.h"
#include "shell/SceneFlow.h"

inline constexpr std::string_view kEditorSceneName = SceneFlow::kEditorScene;

// Registers the editor over `session`, which the scene keeps for the run.
void RegisterEditorScene(engine::SceneManager& scenes, std::shared_ptr<EditorSession> session);

// Opens `levelFile` (see OpenEditorSession: empty or missing is a new level; a new level
// with no file goes to `newFolder`) and registers the editor over it. False, with the
// reason in `error`, when the file is refused; nothing is registered then.
bool RegisterEditorScene(engine::SceneManager& scenes, const std::filesystem::path& levelFile,
                         const std::filesystem::path& newFolder, std::string& error);
