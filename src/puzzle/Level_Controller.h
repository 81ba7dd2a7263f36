#pragma once
// The registry on every level's root: it lists the level's screws, boards and board holes,
// keeps each board's shadow under its board, and owns undo. A snapshot of every direct
// child of the root is taken at each touch that lifts a screw; undo eases the board back to
// it over undoDuration and hands routed screws back to their holes.
//
// Undo stops what the undone move still has in motion: the flight of a restored screw is
// cancelled and its slot freed at once, wherever it is (waiting row, current box or the
// second box of double-box mode), so no screw can land in a slot that undo gave back.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/tween/AnimationCurve.h"
#include "state/SingletonComponent.h"

class ScrewManager;
class Shape;

class Level_Controller : public SingletonComponent<Level_Controller> {
 public:
  // One recorded child of the level root.
  struct Data {
    engine::Ref<engine::GameObject> Object;
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };

  std::vector<Data> lastData;  // the undo snapshot; empty at start and after a box closes
  float undoDuration = 0.5f;   // seconds of game time
  engine::AnimationCurve undoCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  std::vector<engine::Ref<engine::GameObject>> Screw;            // in child order
  std::vector<engine::Ref<engine::GameObject>> Object;           // the boards, in child order
  std::vector<engine::Ref<engine::GameObject>> objectunderhole;  // board holes tagged "hole"
  bool ishardlevel = false;  // authored: the level shows the hard-level banner
  bool Islayer = false;      // authored: board layers are set by hand
  // Whether some screw of the level is frozen, locked or carries a bomb; set at start.
  bool isicelevel = false;
  bool isLocklevel = false;
  bool IsbombLevel = false;
  // The board manager that created this level; it hands itself over before Start.
  engine::Ref<ScrewManager> board;

  // Whether the layer's name begins with "Board".
  static bool IsBoardLayer(int layer);
  // Lists the screws and boards among the root's children, and the boards' holes.
  void GetScrewAndObject();
  // The per-move obstacle passes: each screw, in order, whose flag is set when the walk
  // reaches it breaks an ice layer / toggles its lock / counts its bomb down.
  void CheckIce();
  void CheckLock();
  void CheckBomb();
  // Records every direct child of the root: object, world position and rotation.
  void addUndoData();
  // Eases the board back to the snapshot and plays "Undo". The snapshot stays, so a second
  // undo before the next touch restores it again.
  void UndoLastAction();
  bool undoing() const { return undo_.running(); }
  // Announces (through the board manager) whether there is a snapshot to go back to: the
  // undo buttons are usable exactly then.
  void RefreshUndoButtons() const;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  engine::Routine SmoothUndo();

  std::vector<engine::Ref<Shape>> shapes;
  engine::RoutineHandle undo_;
};
