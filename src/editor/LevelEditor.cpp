/*
 * Turns presses, drags, typed keys and button calls into edits on the session's LevelEdit, then
 * passes through Edited, which drops stale picks, checks the level when its revision moved and
 * announces the change. Update first collects a finished solver answer, then reads the pointer and
 * keys. Press, drag and release share dragging_, so a board drag opens a stroke on press and
 * closes it on release. Saving and playing go by the result of the latest check, so an edit has to
 * be followed by Edited before either is asked for.
 */
#include "editor/LevelEditor.h"

#include <cmath>
#include <utility>

#include "editor/EditorCamera.h"
#include "platform/Assert.h"
#include "platform/input/Input.h"
#include "puzzle/LevelLoader.h"

namespace {

// Boards and points land on a grid of this many world units, so files keep tidy numbers.
constexpr float kGrid = 0.05f;
// A press this near the first point of a drawn outline closes it.
constexpr float kCloseReach = 0.3f;
// Zoom factor for one unit of scroll, raised to the scroll amount: 2 units give 1.15 * 1.15 =
// 1.3225, and -2 units undo exactly that.
constexpr float kWheelZoom = 1.15f;
// The countdowns the timer button steps through, seconds; none first.
constexpr float kTimers[] = {60.0f, 90.0f, 120.0f, 180.0f};
// The move counts the bomb button steps through; CycleBomb starts at the first and takes the bomb
// off after the last.
constexpr int kBombMoves[] = {3, 5, 8, 12};

// Rounds each coordinate to the nearest grid step: 1.07 / 0.05 is 21.4, which rounds to 21 and
// gives 1.05.
glm::vec2 Snap(glm::vec2 p) { return glm::round(p / kGrid) * kGrid; }

}  // namespace

// checkedRevision_ starts at the largest 64-bit value, so this first Edited finds the revision
// different and checks the level as loaded, before the designer touches it.
void LevelEditor::Awake() {
  TORNEL_WIRED(session, "LevelEditor", "session");
  if (session) Edited();
}

// A refused level is never submitted, so nothing is pending for it. For an accepted one at
// revision 8, an answer for revision 7 still counts as pending.
bool LevelEditor::answerPending() const {
  return check_.ok() && (!answer_ || answer_->revision != session->edit.revision());
}

void LevelEditor::Update() {
  if (!session) return;
  // The answer may belong to an older revision than the one on screen; it is kept and announced
  // anyway, and answerPending tells the two apart.
  if (std::optional<SolverAnswer> answer = session->solver.Take()) {
    answer_ = std::move(answer);
    onSolverAnswer.Invoke();
  }
  PointerInput();
}

void LevelEditor::PointerInput() {
  engine::Input* input = engine::Input::Find();
  if (!input) return;
  const glm::vec2 world(input->pointerWorldPosition());
  const glm::vec2 screen = input->pointerPosition();
  // Only a press that starts off the UI sets pointerOnBoardArea_. A drag begun on the board
  // therefore goes on across a panel, and one begun on a panel never moves a board.
  if (input->pointerDown() && !input->IsPointerOverUI()) {
    pointerOnBoardArea_ = true;
    lastScreen_ = screen;
    PressAt(world);
  } else if (pointerOnBoardArea_ && input->pointerHeld()) {
    if (dragging_ == Dragging::View && TORNEL_WIRED(camera, "LevelEditor", "camera")) camera->PanBy(screen - lastScreen_);
    else DragTo(world);
    // Moved on after each held frame, because PanBy is given the step since the last frame and not
    // the distance from the press.
    lastScreen_ = screen;
  }
  if (pointerOnBoardArea_ && input->pointerUp()) {
    pointerOnBoardArea_ = false;
    Release();
  }
  if (input->scrollDelta().y != 0.0f && !input->IsPointerOverUI() && camera)
    camera->ZoomAt(std::pow(kWheelZoom, input->scrollDelta().y), screen);
  for (char key : input->textTyped()) Shortcut(key);
  if (input->keyDown(engine::Key::Backspace)) DeleteSelected();
}

// Call after every edit or change of selection. Picks are plain indices, so a delete or an undo
// can leave one past the end of its list; they are dropped here first, because the listeners of
// onChanged and the actions index the level with them.
void LevelEditor::Edited() {
  const LevelEdit& edit = session->edit;
  const LevelData& l = edit.level();
  const auto fits = [&](std::size_t size) { return selection_.index < size; };
  if ((selection_.kind == Picked::Board && !fits(l.boards.size())) ||
      (selection_.kind == Picked::Screw && !fits(l.screws.size())) ||
      (selection_.kind == Picked::FreeHole && !fits(l.freeHoles.size())) ||
      (selection_.kind == Picked::Box && !fits(l.boxes.size())))
    selection_ = {};
  if (firstPick_ && *firstPick_ >= l.screws.size()) firstPick_.reset();
  // Selecting something also comes through here without touching the level; comparing revisions
  // spares it a new check and a new search.
  if (edit.revision() != checkedRevision_) {
    checkedRevision_ = edit.revision();
    check_ = CheckLevel(l);
    // The solver models levels the loader took; a refused one waits for its fix.
    if (check_.ok()) session->solver.Submit(l, edit.revision());
  }
  onChanged.Invoke();
}

void LevelEditor::Say(std::string message) {
  message_ = std::move(message);
  onChanged.Invoke();
}

void LevelEditor::Select(EditSelection selection) {
  selection_ = selection;
  Edited();
}

// A selected screw stands for the board it pins, so rotating, layering, resizing, duplicating and
// glass also work with a screw picked.
std::optional<std::size_t> LevelEditor::SelectedBoard() const {
  if (selection_.kind == Picked::Board) return selection_.index;
  if (selection_.kind == Picked::Screw) return level().screws[selection_.index].board;
  return std::nullopt;
}

std::optional<std::size_t> LevelEditor::SelectedScrew() const {
  if (selection_.kind == Picked::Screw) return selection_.index;
  return std::nullopt;
}

void LevelEditor::PressAt(glm::vec2 world) {
  LevelEdit& edit = session->edit;
  switch (tool_) {
    case EditTool::Select:
      // Tried in this order because a screw sits on its board: asking for the board first would
      // make its screws impossible to pick.
      if (const auto screw = edit.ScrewAt(world)) {
        Select({Picked::Screw, *screw});
      } else if (const auto hole = edit.FreeHoleAt(world)) {
        Select({Picked::FreeHole, *hole});
      } else if (const auto board = edit.BoardAt(world)) {
        Select({Picked::Board, *board});
        dragging_ = Dragging::Board;
        pressWorld_ = world;
        // The start of the board and of the press are both kept, so DragTo can work out the whole
        // move afresh each frame. The stroke opened here is closed by Release.
        boardStart_ = level().boards[*board].position;
        edit.BeginStroke();
      } else {
        dragging_ = Dragging::View;
        Select({});
      }
      return;
    case EditTool::Board:
      if (outline_ < outlines.size()) Select({Picked::Board, edit.AddBoard(outlines[outline_], Snap(world))});
      return;
    case EditTool::Draw:
      // Needs three points already placed, so the smallest outline is a triangle. The raw press is
      // measured against the first point, and the closing press adds no point of its own.
      if (draft_.size() >= 3 && glm::length(world - draft_.front()) <= kCloseReach) {
        glm::vec2 centre(0.0f);
        for (glm::vec2 p : draft_) centre += p;
        // The mean of the corners becomes the board's position, snapped to the grid. Corners (0,
        // 0), (1, 0) and (0, 1) average 0.333 on each axis, which snaps to 0.35, so the first
        // corner is stored as (-0.35, -0.35) in the board's own frame.
        centre = Snap(centre / static_cast<float>(draft_.size()));
        std::vector<glm::vec2> outline;
        for (glm::vec2 p : draft_) outline.push_back(p - centre);
        // Emptied before Select, whose announcement makes the view redraw; otherwise the finished
        // draft would still be shown beside its board.
        draft_.clear();
        Select({Picked::Board, edit.AddBoard(outline, centre)});
      } else if (draft_.size() < kMaxOutlinePoints) {
        draft_.push_back(Snap(world));
        Say(draft_.size() < 3 ? "Press the corners of the new board" : "Press the first corner again to close it");
      }
      return;
    case EditTool::Hole:
      if (const auto board = edit.BoardAt(world); board && edit.AddHole(*board, world)) {
        Select({Picked::Board, *board});
      } else {
        Say("No room for a hole there");
      }
      return;
    case EditTool::Screw:
      if (const auto screw = edit.PinScrew(world, color_)) {
        Select({Picked::Screw, *screw});
      } else {
        Say("No room for a screw there");
      }
      return;
    case EditTool::Rope:
    case EditTool::Key: {
      const auto screw = edit.ScrewAt(world);
      // A miss also forgets the first screw, so the next press on a screw starts a new pair.
      if (!screw) {
        firstPick_.reset();
        Say("Press a screw");
        return;
      }
      if (!firstPick_) {
        firstPick_ = screw;
        Select({Picked::Screw, *screw});
        Say(tool_ == EditTool::Rope ? "Press the screw to tie it to" : "Press the screw whose golden lock it opens");
        return;
      }
      // Takes the first pick and clears it in one step, ready for another pair. Pressing the same
      // screw twice undoes the link: Tie with itself unties the rope, and an empty lock takes the
      // key off.
      const std::size_t first = *std::exchange(firstPick_, std::nullopt);
      if (tool_ == EditTool::Rope) edit.Tie(first, *screw);
      else edit.SetGoldenKey(first, first == *screw ? std::nullopt : screw);
      message_.clear();
      Select({Picked::Screw, *screw});
      return;
    }
    case EditTool::FreeHole:
      if (!level().ischellengemode) {
        Say("Free holes are for challenge levels: switch Challenge on");
        return;
      }
      edit.AddFreeHole(Snap(world));
      // Selects the last free hole, which relies on AddFreeHole appending to the list.
      Select({Picked::FreeHole, level().freeHoles.size() - 1});
      return;
  }
}

void LevelEditor::DragTo(glm::vec2 world) {
  if (dragging_ != Dragging::Board || selection_.kind != Picked::Board) return;
  // Snaps the total move from the press, not the step of one frame. Steps of 0.02 would each round
  // to nothing on a 0.05 grid, while their sum still carries the board along.
  const glm::vec2 target = Snap(boardStart_ + world - pressWorld_);
  const glm::vec2 now = level().boards[selection_.index].position;
  // Between two grid points nothing changes, so most small pointer moves cost no edit, check or
  // search.
  if (target == now) return;
  session->edit.MoveBoard(selection_.index, target - now);
  Edited();
}

void LevelEditor::Release() {
  // Only a board drag opened a stroke; panning the view has none to close.
  if (dragging_ == Dragging::Board) session->edit.EndStroke();
  dragging_ = Dragging::None;
}

// Half-finished work belongs to the tool being put down, so the first pick of a rope or key and
// the points of a drawn outline are dropped, even when the same tool is chosen again.
void LevelEditor::SetTool(EditTool tool) {
  tool_ = tool;
  firstPick_.reset();
  draft_.clear();
  message_.clear();
  onChanged.Invoke();
}

void LevelEditor::ChooseOutline(std::size_t outline) {
  if (outline >= outlines.size()) return;
  // Set before SetTool, whose announcement already shows the new choice.
  outline_ = outline;
  SetTool(EditTool::Board);
}

void LevelEditor::ChooseColor(ScrewColor color) {
  color_ = color;
  if (const auto screw = SelectedScrew()) session->edit.SetColor(*screw, color);
  Edited();
}

void LevelEditor::SelectBox(std::size_t box) {
  if (box < level().boxes.size()) Select({Picked::Box, box});
}

void LevelEditor::Rotate(float degrees) {
  if (const auto board = SelectedBoard()) session->edit.RotateBoard(*board, degrees);
  Edited();
}

void LevelEditor::Layer(int steps) {
  if (selection_.kind == Picked::Box) {
    const std::size_t box = selection_.index;
    // Unsigned arithmetic covers both ends with one comparison. Box 0 moved up by 1 wraps to a
    // huge index and fails the test below; box 2 moved up by 1 goes to 1, and MoveBox gets -1.
    const std::size_t to = box - static_cast<std::size_t>(steps);  // up the strip is earlier
    if (to < level().boxes.size()) {
      session->edit.MoveBox(box, -steps);
      // Follows the box to its new place, so repeated presses keep moving the same one.
      selection_.index = to;
    }
  } else if (const auto board = SelectedBoard()) {
    session->edit.LayerBoard(*board, steps);
  }
  Edited();
}

void LevelEditor::Resize(float factor) {
  if (selection_.kind == Picked::Box) {
    const BoxData& box = level().boxes[selection_.index];
    // Only the direction of the factor matters for a box: 1.1 adds one slot, and 1 / 1.1 takes one
    // away.
    session->edit.SetBoxCapacity(selection_.index, box.capacity + (factor > 1.0f ? 1 : -1));
  } else if (const auto board = SelectedBoard()) {
    session->edit.ResizeBoard(*board, factor);
  }
  Edited();
}

void LevelEditor::Duplicate() {
  if (const auto board = SelectedBoard()) selection_ = {Picked::Board, session->edit.DuplicateBoard(*board)};
  Edited();
}

void LevelEditor::DeleteSelected() {
  LevelEdit& edit = session->edit;
  switch (selection_.kind) {
    case Picked::Board: edit.DeleteBoard(selection_.index); break;
    case Picked::Screw: edit.DeleteScrew(selection_.index); break;
    case Picked::FreeHole: edit.DeleteFreeHole(selection_.index); break;
    case Picked::Box:  // boxes come from the screws (Fit boxes); one alone is not deleted
    case Picked::None: return;
  }
  // Later items may take over the deleted index, so keeping the selection could put a second
  // delete on a neighbour.
  selection_ = {};
  Edited();
}

void LevelEditor::ToggleGlass() {
  if (const auto board = SelectedBoard()) session->edit.SetGlass(*board, !level().boards[*board].glass);
  Edited();
}

void LevelEditor::ToggleStar() {
  if (const auto screw = SelectedScrew()) session->edit.SetStar(*screw, !level().screws[*screw].IsStar);
  Edited();
}

void LevelEditor::CycleIce() {
  if (const auto screw = SelectedScrew()) {
    const ScrewData& s = level().screws[*screw];
    session->edit.SetIce(*screw, s.Isice ? (s.iceLayers + 1) % 6 : 1);  // 1 to 5 layers, then none
  }
  Edited();
}

void LevelEditor::CycleLock() {
  if (const auto screw = SelectedScrew()) {
    const ScrewData& s = level().screws[*screw];
    // None, starting closed, starting open, none.
    if (!s.Islock) session->edit.SetLock(*screw, true, false);
    else if (!s.DefaultLock) session->edit.SetLock(*screw, true, true);
    else session->edit.SetLock(*screw, false, false);
  }
  Edited();
}

// Steps none, 3, 5, 8, 12, none. A count that is not in the list, such as 7 from a file, matches
// nothing and leaves next at 0, which takes the bomb off.
void LevelEditor::CycleBomb() {
  if (const auto screw = SelectedScrew()) {
    const ScrewData& s = level().screws[*screw];
    int next = kBombMoves[0];
    if (s.isBomb) {
      next = 0;
      for (std::size_t k = 0; k + 1 < std::size(kBombMoves); ++k)
        if (s.remainmove == kBombMoves[k]) next = kBombMoves[k + 1];
    }
    session->edit.SetBomb(*screw, next);
  }
  Edited();
}

void LevelEditor::FitBoxes() {
  session->edit.FitBoxes();
  Edited();
}

void LevelEditor::ChangeSlots(int by) {
  const WaitingRowData& row = level().waitingRow;
  // Keeps the open slots within the row as it shrinks: 5 slots with 5 open become 4 with 4.
  // Growing adds a slot without opening it.
  session->edit.SetWaitingRow(row.slots + by, std::min(row.open, row.slots + by));
  Edited();
}

void LevelEditor::ChangeOpen(int by) {
  const WaitingRowData& row = level().waitingRow;
  session->edit.SetWaitingRow(row.slots, row.open + by);
  Edited();
}

// Steps none, 60, 90, 120, 180, none. A time outside the list, such as 75, goes to none.
void LevelEditor::CycleTimer() {
  const std::optional<float> now = level().TimerInterval;
  std::optional<float> next = kTimers[0];
  if (now) {
    next.reset();
    for (std::size_t k = 0; k + 1 < std::size(kTimers); ++k)
      if (*now == kTimers[k]) next = kTimers[k + 1];
  }
  session->edit.SetTimer(next);
  Edited();
}

void LevelEditor::ToggleChallenge() {
  session->edit.SetChallenge(!level().ischellengemode);
  Edited();
}

void LevelEditor::Undo() {
  session->edit.Undo();
  Edited();
}

void LevelEditor::Redo() {
  session->edit.Redo();
  Edited();
}

void LevelEditor::Save() {
  if (!check_.ok()) {
    Say("Not saved: " + check_.fault->message);
    return;
  }
  // A shipped level is not written here; the write waits for ConfirmSave.
  if (session->shipped) {
    onConfirmOverwrite.Invoke();
    return;
  }
  WriteFile();
}

// Checks again, since this call comes separately from Save; a refused level writes nothing.
void LevelEditor::ConfirmSave() {
  if (check_.ok()) WriteFile();
}

void LevelEditor::WriteFile() {
  std::string error;
  // Writes the text made by the last check, not the level itself, so check_ must belong to the
  // current revision.
  if (session->Save(check_.text, error)) Say("Saved " + session->file.string());
  else Say("Not saved: " + error);
}

void LevelEditor::Play() {
  if (!check_.ok()) {
    Say("Cannot play yet: " + check_.fault->message);
    return;
  }
  onPlay.Invoke(level());
}

void LevelEditor::Help() { onHelp.Invoke(); }

void LevelEditor::Shortcut(char key) {
  switch (key) {
    case 'z': Undo(); return;
    case 'y': Redo(); return;
    case 's': Save(); return;
    case 'p': Play(); return;
    case 'h': case '?': Help(); return;
    case 'r': Rotate(15.0f); return;
    case 'R': Rotate(-15.0f); return;
    case ']': Layer(1); return;
    case '[': Layer(-1); return;
    case '+': case '=': Resize(1.1f); return;
    case '-': Resize(1.0f / 1.1f); return;
    case 'd': Duplicate(); return;
    case 'x': DeleteSelected(); return;
    case 'g': ToggleGlass(); return;
    case 'v': SetTool(EditTool::Select); return;
    case 'b': SetTool(EditTool::Board); return;
    case 'n': SetTool(EditTool::Draw); return;
    case 'o': SetTool(EditTool::Hole); return;
    case 'c': SetTool(EditTool::Screw); return;
    case 't': SetTool(EditTool::Rope); return;
    case 'k': SetTool(EditTool::Key); return;
    case 'f': SetTool(EditTool::FreeHole); return;
    default:
      // Digits count from 1 and the colours from 0, so '3' picks kAllScrewColors[2]. Digits beyond
      // the number of colours do nothing.
      if (key >= '1' && key < '1' + kScrewColorCount) ChooseColor(kAllScrewColors[static_cast<std::size_t>(key - '1')]);
      return;
  }
}

std::string LevelEditor::HelpText() {
  return "v select, drag a board   b place a board\n"
         "n draw a board   o hole   c screw\n"
         "t rope   k golden key   f free hole\n"
         "1-8 colour   r / R rotate   [ ] layer\n"
         "+ / - size   d duplicate   x delete\n"
         "g glass   z undo   y redo\n"
         "s save   p play   h help\n"
         "wheel zoom, drag the background to pan";
}
