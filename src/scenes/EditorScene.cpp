/*
 * Builds the level editor scene around an edit session and registers it under the editor's name.
 * The overload that takes a file opens the session first and passes it to the other overload,
 * which reads the palette outlines and stores a builder that holds both. Whenever the builder
 * runs, it makes a new camera, canvas and LevelEditor over that same session, so the edits outlast
 * the scene's objects. From then on the editor's signals drive the views: a change redraws level
 * and panels, a solver answer redraws the panels alone, and play registers the gameplay scene with
 * the edited level before switching to it.
 */
#include "scenes/EditorScene.h"

#include <variant>

#include "editor/EditorCamera.h"
#include "editor/LevelEditor.h"
#include "editor/OutlinePalette.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Widgets.h"
#include "puzzle/LevelLoader.h"
#include "scenes/EditorViews.h"
#include "scenes/GameplayScene.h"
#include "scenes/PersistentAudio.h"
#include "scenes/PersistentServices.h"
#include "scenes/Palette.h"
#include "shell/PopupStack.h"

namespace {

// Outlines the palette offers: one row of buttons.
constexpr std::size_t kPaletteOutlines = 8;

void BuildEditorScene(const std::shared_ptr<EditorSession>& session, const std::vector<Outline>& outlines) {
  EnsurePersistentAudio();
  EnsurePersistentServices();
  engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject.tag = "MainCamera";
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.SetOrthographicSize(kBoardAreaHalfSize + EditorCamera::kMargin);
  auto& view = cameraObject.AddComponent<EditorCamera>();

  engine::Canvas& canvas = engine::CreateCanvas("Editor UI", 10);
  canvas.gameObject().AddComponent<PopupStack>();
  auto& editor = engine::GameObject::Create("LevelEditor").AddComponent<LevelEditor>();
  editor.session = session;
  editor.camera = &view;
  // Set before BuildEditorPanels, which makes one palette button for each outline it finds here.
  editor.outlines = outlines;

  // Shared because the handlers below outlive this function, and both redraws must see the same
  // box strip reference.
  auto panels = std::make_shared<EditorPanels>(BuildEditorPanels(canvas, editor));
  view.topPanel = panels->top;
  view.bottomPanel = panels->bottom;
  engine::GameObject& help = BuildEditorHelp(canvas);
  engine::GameObject& overwrite = BuildOverwriteQuestion(canvas, editor);

  auto level = std::make_shared<EditorLevelView>();
  const auto redraw = [&editor, panels, level] {
    level->Draw(editor);
    DrawPanels(*panels, editor);
  };
  // The handlers have to be connected before the editor's Awake makes its first announcement, or
  // the first draw would be missed.
  editor.onChanged.Connect(editor, redraw);
  editor.onSolverAnswer.Connect(editor, [&editor, panels] { DrawPanels(*panels, editor); });
  editor.onHelp.Connect(editor, [&help] { OpenPopup(help); });
  editor.onConfirmOverwrite.Connect(editor, [&overwrite] { OpenPopup(overwrite); });
  // Registered anew on each play, so that the gameplay scene gets the level as it stands now and
  // not as the file holds it.
  editor.onPlay.Connect(editor, [session](const LevelData& played) {
    engine::Engine::Current().scenes().Register(
        std::string(SceneFlow::kGameplayScene),
        GameplayLevelBuilder({0, session->file, LevelResult::Loaded(played)}));
    SceneFlow::PlayFromEditor();
  });
  // The editor's Awake checks the level and announces it, which draws the views.
}

}  // namespace

void RegisterEditorScene(engine::SceneManager& scenes, std::shared_ptr<EditorSession> session) {
  // The palette is read once a run, from the shipped levels.
  auto outlines = std::make_shared<const std::vector<Outline>>(
      OutlinePalette(LoadLevelFolder(ShippedLevelFolder()), kPaletteOutlines));
  scenes.Register(std::string(kEditorSceneName),
                  [session, outlines](engine::Scene&) { BuildEditorScene(session, *outlines); });
}

bool RegisterEditorScene(engine::SceneManager& scenes, const std::filesystem::path& levelFile,
                         const std::filesystem::path& newFolder, std::string& error) {
  auto opened = OpenEditorSession(levelFile, ShippedLevelFolder(), newFolder);
  if (auto* refused = std::get_if<std::string>(&opened)) {
    error = std::move(*refused);
    return false;
  }
  RegisterEditorScene(scenes, std::shared_ptr<EditorSession>(std::move(std::get<0>(opened))));
  return true;
}
