#pragma once
// The level editor's desk: the tool in hand, what is selected, and every action of its
// buttons, keys and the pointer on the board area, each turned into one edit of the
// session's level (LevelEdit). After every edit the level is checked at once by the
// loader's rules (EditorCheck) and handed to the live solver, whose answer arrives a few
// frames later. It announces every change; the scene's view draws the level and the panels
// from what it shows here.
//
// The scene builder hands in the session and the camera. Playing and coming back is the
// scene flow's (onPlay); opening the help and the overwrite confirmation are the popup
// stack's (onHelp, onConfirmOverwrite).

#include <cstddef>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/EditorCheck.h"
#include "editor/EditorSession.h"
#include "editor/LiveSolver.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Signal.h"

class EditorCamera;

// What a press on the board area does.
enum class EditTool { Select, Board, Draw, Hole, Screw, Rope, Key, FreeHole };
inline constexpr int kEditToolCount = 8;

enum class Picked { None, Board, Screw, FreeHole, Box };
struct EditSelection {
  Picked kind = Picked::None;
  std::size_t index = 0;
  bool operator==(const EditSelection&) const = default;
};

class LevelEditor : public engine::Component {
 public:
  // --- scene data ---
  std::shared_ptr<EditorSession> session;
  engine::Ref<EditorCamera> camera;
  // The outlines the palette offers (OutlinePalette.h), in their own frames.
  std::vector<std::vector<glm::vec2>> outlines;

  // --- announcements ---
  engine::Signal<> onChanged;           // the level, the selection, the tool or a message changed
  engine::Signal<> onSolverAnswer;      // a new live answer
  engine::Signal<> onHelp;              // open the help overlay
  engine::Signal<> onConfirmOverwrite;  // Save on a shipped level: ask again
  engine::Signal<const LevelData&> onPlay;

  // --- what the view shows ---
  const LevelData& level() const { return session->edit.level(); }
  const EditorCheck& check() const { return check_; }
  const std::optional<SolverAnswer>& answer() const { return answer_; }
  // Whether the live answer is for an older edit than the one shown.
  bool answerPending() const;
  EditTool tool() const { return tool_; }
  std::size_t outline() const { return outline_; }
  ScrewColor color() const { return color_; }
  const EditSelection& selection() const { return selection_; }
  // The screw a rope or a key starts from, waiting for the second press.
  std::optional<std::size_t> firstPick() const { return firstPick_; }
  // The points of a new outline being drawn, world.
  const std::vector<glm::vec2>& draft() const { return draft_; }
  // The last thing the editor has to say ("Saved levels/level_000.json").
  const std::string& message() const { return message_; }

  // --- the pointer on the board area (world points) ---
  void PressAt(glm::vec2 world);
  void DragTo(glm::vec2 world);
  void Release();

  // --- buttons and keys ---
  void SetTool(EditTool tool);
  void ChooseOutline(std::size_t outline);
  // Sets the colour new screws get, and the selected screw's.
  void ChooseColor(ScrewColor color);
  // A box of the strip: the layer buttons then move it in serving order, the size buttons
  // change its slots.
  void SelectBox(std::size_t box);
  void Rotate(float degrees);
  // A board up or down a band; a box earlier (+1) or later (-1) in serving order.
  void Layer(int steps);
  // A board scaled by `factor`; a box one slot bigger (above 1) or smaller.
  void Resize(float factor);
  void Duplicate();
  void DeleteSelected();
  void ToggleGlass();
  void ToggleStar();
  void CycleIce();
  void CycleLock();
  void CycleBomb();
  void FitBoxes();
  void ChangeSlots(int by);
  void ChangeOpen(int by);
  void CycleTimer();
  void ToggleChallenge();
  void Undo();
  void Redo();
  void Save();
  // The second confirmation of overwriting a shipped level.
  void ConfirmSave();
  void Play();
  void Help();
  // A shortcut key, as typed ("z" undo, "y" redo, ...; HelpText lists them).
  void Shortcut(char key);
  // The shortcuts, one "key  action" per line, for the help overlay.
  static std::string HelpText();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Edited();
  void Say(std::string message);
  void Select(EditSelection selection);
  std::optional<std::size_t> SelectedBoard() const;
  std::optional<std::size_t> SelectedScrew() const;
  void PointerInput();
  void WriteFile();

  EditorCheck check_;
  std::optional<SolverAnswer> answer_;
  std::uint64_t checkedRevision_ = ~std::uint64_t{0};
  EditTool tool_ = EditTool::Select;
  std::size_t outline_ = 0;
  ScrewColor color_ = ScrewColor::Yellow;
  EditSelection selection_;
  std::optional<std::size_t> firstPick_;
  std::vector<glm::vec2> draft_;
  std::string message_;
  // A drag of the selected board (from where it was pressed) or of the view.
  enum class Dragging { None, Board, View } dragging_ = Dragging::None;
  glm::vec2 pressWorld_{0.0f}, boardStart_{0.0f};
  glm::vec2 lastScreen_{0.0f};
  bool pointerOnBoardArea_ = false;
};
