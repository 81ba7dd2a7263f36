#pragma once
// The level a designer is shaping, with the history of every edit. Each edit is one named
// operation on the level data that keeps it whole: a board's screws stand in its holes and
// move, turn and go with it, ropes and golden keys follow renumbered screws, names stay
// unique. Whether the level is playable is the loader's call (EditorCheck.h), never this
// class's, so an edit may leave a level the loader refuses (a board with no screw yet).
//
// Every change is one step of undo; the changes of one stroke (a drag) are one step
// together. Pure data; main thread.

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "puzzle/LevelData.h"

class LevelEdit {
 public:
  // Orders of one physics band of boards (LevelData.h's BoardLayerForOrder); a layer step
  // moves a board by one band, so boards a step apart never share a layer.
  static constexpr int kBandOrders = 5;
  static constexpr int kFirstOrder = 2;
  static constexpr int kTopOrder = 22;

  // A new level: no boards, screws or boxes yet, the default waiting row.
  LevelEdit();
  explicit LevelEdit(LevelData level);

  const LevelData& level() const { return level_; }
  // Grows by one with every change, undo and redo included: what a live check is of.
  std::uint64_t revision() const { return revision_; }

  // --- boards ---
  // A board of `outline` (its own frame) centred at `at`, one band above every board it
  // meets. Returns its index.
  std::size_t AddBoard(const std::vector<glm::vec2>& outline, glm::vec2 at);
  void MoveBoard(std::size_t board, glm::vec2 by);
  void RotateBoard(std::size_t board, float degrees);
  // Scales the outline and the holes about the board's origin.
  void ResizeBoard(std::size_t board, float factor);
  // Up (+1) or down (-1) one band of drawing order, within the bands of a level.
  void LayerBoard(std::size_t board, int steps);
  // A copy one band up and a little aside, with copies of its screws. Returns its index.
  std::size_t DuplicateBoard(std::size_t board);
  // The board and the screws that pin it.
  void DeleteBoard(std::size_t board);
  void SetGlass(std::size_t board, bool glass);
  // A hole at world point `at`; false (nothing changes) when the hole would not fit the
  // outline or would overlap another hole.
  bool AddHole(std::size_t board, glm::vec2 at);

  // --- screws ---
  // A screw of `color` through the hole nearest `at` of the topmost board there (a new
  // hole when none is near). None when no board is there or the hole is taken.
  std::optional<std::size_t> PinScrew(glm::vec2 at, ScrewColor color);
  void DeleteScrew(std::size_t screw);
  void SetColor(std::size_t screw, ScrewColor color);
  void SetStar(std::size_t screw, bool star);
  // 0 takes the ice off.
  void SetIce(std::size_t screw, int layers);
  void SetLock(std::size_t screw, bool locked, bool startsOpen);
  // 0 takes the bomb off.
  void SetBomb(std::size_t screw, int moves);
  // The key on `key` opens the golden lock of `lock`; none takes the key off.
  void SetGoldenKey(std::size_t key, std::optional<std::size_t> lock);
  // Ties two screws with a rope (each loses any rope it had); a screw with itself unties it.
  void Tie(std::size_t a, std::size_t b);

  // --- boxes, the waiting row, the level ---
  // Boxes that exactly take the screws: per colour, in the order the colours first pin,
  // boxes of three (a two or a four where the count needs it), star slots first.
  void FitBoxes();
  void SetBoxCapacity(std::size_t box, int capacity);
  // Swaps the box with the next (+1) or the previous (-1) one in serving order.
  void MoveBox(std::size_t box, int steps);
  void SetWaitingRow(int slots, int open);
  void SetTimer(std::optional<float> seconds);
  void SetChallenge(bool on);
  void AddFreeHole(glm::vec2 at);
  void DeleteFreeHole(std::size_t hole);

  // --- finding ---
  // The topmost board whose outline holds `at`.
  std::optional<std::size_t> BoardAt(glm::vec2 at) const;
  // The screw whose head is under `at` (the one on the topmost board).
  std::optional<std::size_t> ScrewAt(glm::vec2 at) const;
  std::optional<std::size_t> FreeHoleAt(glm::vec2 at) const;

  // --- history ---
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  void Undo();
  void Redo();
  // Between these, every change is one step of undo (a drag that moves a board each frame).
  void BeginStroke();
  void EndStroke();

 private:
  // Runs `change` on a copy; a change that changes nothing leaves no step.
  template <class F>
  void Change(F&& change);
  void Commit(LevelData next);

  LevelData level_;
  std::vector<LevelData> undo_, redo_;
  std::uint64_t revision_ = 0;
  bool inStroke_ = false, strokeStepTaken_ = false;
};
