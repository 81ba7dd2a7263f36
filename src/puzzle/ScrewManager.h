#pragma once
// The board manager of the gameplay scene: the level's boxes in serving order, the row of
// waiting slots, and where a lifted screw goes. It flies routed screws to their slots,
// closes a full box with its lid, sends it away, brings in the next one, pulls matching
// screws back out of the waiting row, and decides the level: won when the last box is
// full, lost when a screw takes the last open waiting slot.
//
// One instance per gameplay scene, reached through Inst(). Its fields are filled by the
// scene builder before the first frame; the set-up in Start creates the level and the
// first two boxes (ScrewManagerSetup.cpp, with the hammer strike).
//
// Boxes are wired (slot k to anchor k, the lid) when they are created, so a screw routed
// to a box that is still sliding in flies to its anchor and follows it.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Routine.h"
#include "puzzle/ScrewColor.h"
#include "puzzle/Slot.h"
#include "state/SingletonComponent.h"

class Screw;

class ScrewManager : public SingletonComponent<ScrewManager> {
 public:
  // One box definition. Its slots get their anchors when the box is wired.
  struct Tile {
    std::string Name;
    ScrewColor screwColor = ScrewColor::Yellow;
    // Builds the box: child 0 holds one anchor per slot in slot order (tagged "Star" for a
    // star slot), child 2 is the lid (inactive until the box closes).
    engine::Template Template;
    std::vector<Slot> Tiles;  // its length is the box capacity
    engine::Ref<engine::GameObject> Cap;
  };

  // One level: its boards and screws, and its boxes.
  struct LevelInfo {
    engine::Template level;  // empty for a level that could not be loaded
    std::vector<Tile> tiles;
  };

  // --- scene data ---
  std::vector<LevelInfo> Level;
  // The waiting row in priority order; a slot is open while its anchor is active.
  std::vector<Slot> ExtraSlots;
  engine::Ref<engine::GameObject> PickUpSlotPoint;  // where the current box stands
  engine::Ref<engine::GameObject> DoneArea;         // where full boxes go
  engine::Ref<engine::GameObject> WaitingArea;      // where the next box waits
  engine::Ref<engine::GameObject> Genrate_area;     // where new boxes appear
  engine::Ref<engine::GameObject> DoubleBox1;       // the two boxes of double-box mode
  engine::Ref<engine::GameObject> DoubleBox2;
  engine::Ref<engine::GameObject> CompletePanel;    // shown on a win
  engine::Ref<engine::GameObject> LevelHolder;      // parent of the level instance
  engine::Template BreakGlass;                      // the hammer's crack
  // Overlays the level set-up turns on: the obstacle tutorials and the hard-level banner.
  engine::Ref<engine::GameObject> RopeTutorial, GlassTutorial, LockTutorial, BombTutorial, GolednTutorial;
  engine::Ref<engine::GameObject> hardlevelscreen;
  bool ischellengemode = false;  // challenge mode: screws are not routed into boxes
  int LevelNUM = -1;       // 0 or more forces that level; negative plays the stored one
  float moveSpeed = 2.0f;  // flight progress per second: a flight lasts 1 / moveSpeed s
  static constexpr glm::vec3 kDefaultShadowOffset{0.1f, -0.1f, 0.0f};
  glm::vec3 shadowOffset = kDefaultShadowOffset;  // board shadows fall down and to the right, world units

  // --- run-time state ---
  static inline int CurrentLevel = 0;
  int CurrentTileIndex = 0;
  engine::Ref<engine::GameObject> PickSlot;      // the current box instance
  engine::Ref<engine::GameObject> WaitingSlots;  // the next box instance
  engine::Ref<engine::GameObject> levelInstance;  // the created level
  int levelScrew = 0;  // screws sorted into closed boxes this level
  // The second box of double-box mode (the box after the current one); null outside it.
  Tile* SecondBoxTile = nullptr;
  bool dualBoxMode() const { return DualBoxMode; }

  // Routes a lifted screw into the current box, else the waiting row, and starts its
  // flight. Called by the screw when its lift animation ends.
  void OnScrewClick(Screw& screw);
  // Starts the flight of `ObjectToMove` from `startPosition` to the anchor `endPosition`.
  // The flight runs on this manager; it ends quietly when either object dies.
  void MoveObject(glm::vec2 startPosition, engine::GameObject& endPosition, engine::GameObject& ObjectToMove,
                  bool MatchAllFull);
  // Moves the waiting box up to the current place and creates the one after it.
  void NextBox();
  // The box booster: the next box moves up beside the current one and both take screws.
  // Nothing is spent when no box follows or a box is closing.
  void AddSecondBox();
  // The hole booster: the first closed waiting slot opens, flying in from `currentpos`
  // (the booster's button); the button goes off once the row is all open.
  void AddHole(engine::Transform& currentpos);
  // Lifts waiting screws of the current box's colour (and the second box's) back into play.
  void CheckExtraSlot();
  // Undo takes `screw` back: its flight stops and every slot reserved for it is freed.
  void Recall(engine::GameObject& screw);
  // Shows the completion screen and stores the next level number.
  void LevelComplete();

  // Sets the target frame rate from the device's processors, texture size and memory.
  void SetQualityBasedOnDevice();
  // Destroys every child of LevelHolder.
  void ClearLevelHolder();

  // Whether level `index` (from 0) is one of this scene's loaded levels.
  bool HasLevel(int index) const {
    return index >= 0 && index < static_cast<int>(Level.size()) && static_cast<bool>(Level[index].level);
  }
  // The current box, or null once the level's boxes are used up (or none is loaded).
  Tile* CurrentBox();
  // Whether a flight, a box closing or a box change is under way.
  bool busy() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine Flight(glm::vec2 start, engine::Ref<engine::GameObject> anchor,
                         engine::Ref<engine::GameObject> screw, bool MatchAllFull);
  engine::Routine CloseBox();
  engine::Routine ClosePair();
  engine::Routine ShowHardLevelScreen();
  void HammerStrike();
  static glm::vec3 PositionOf(const engine::Ref<engine::GameObject>& point);
  std::vector<Tile>* Boxes();
  Tile* BoxAt(int index);
  void SendTo(Screw& screw, Slot& slot);
  // The slot of the waiting row or of one of the level's boxes reserved for `screw`, or null.
  Slot* SlotOf(const engine::GameObject& screw);
  // Invariants of a box about to close: each slot holds its screw, of the box's colour.
  static void CheckClosingBox(const Tile& box);
  // Creates box `index` at `at` and wires its slots and lid.
  engine::GameObject& CreateBox(int index, const glm::vec3& at);
  void BringNextBoxIn();
  void ShowLoss();
  void SetBoxBoosterUsable(bool on);

  struct Flying {
    engine::Ref<engine::GameObject> screw;
    engine::RoutineHandle routine;
  };
  std::vector<Flying> flights_;
  bool DualBoxMode = false;
  bool closing_ = false;  // a full box (or pair) is closing; its routine owns the next steps
};
